// SPDX-License-Identifier: GPL-3.0-or-later
// TAboutBox: the Info dialog with the maker's logo, the credits and the web-page button.
#include "app/about_box.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <utility>

#include "app/buttons_xp.h"
#include "toolkit/forms/application.h"
#include "toolkit/jpeg/jpeg_image.h"

TAboutBox* AboutBox = nullptr;

// Outside any namespace, as Q_INIT_RESOURCE declares the resource's function where it is used.
static void registerPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(about_pictures);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr int kClientWidth = 664;
constexpr int kClientHeight = 453;
const QColor kPanelColor(240, 202, 166);

// The first family of the list that the system really has; the layout was made for fonts of
// these widths, so a look-alike keeps the texts inside their boxes.
QString firstInstalled(const QStringList& families) {
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family)) {
            return family;
        }
    }
    return {};
}

QFont dialogFont(const QFont& base) {
    QFont font = base;
    const QString family = firstInstalled(
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("Arial"),
         QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    font.setPixelSize(11);  // 8 points at 96 pixels per inch
    return font;
}

QFont titleFont(const QFont& base) {
    QFont font = base;
    const QString family = firstInstalled(
        {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
         QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    if (family.isEmpty()) {
        font.setStretch(QFont::Condensed);
    } else {
        font.setFamily(family);
    }
    font.setPixelSize(24);
    font.setBold(true);
    return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                  bool wordWrap = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wordWrap);
    label->setText(text);
    label->setGeometry(geometry);
    return label;
}

// The height a label needs for its text: a single line takes the font's full height, ascent and
// descent rounded up each (glyphs are placed on a whole-pixel baseline); a wrapped text takes
// what its lines need at the label's width.
int neededHeight(const QLabel& label) {
    if (label.wordWrap()) {
        return label.heightForWidth(label.width());
    }
    const QFontMetricsF metrics(label.font());
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

// Lays out the column of texts top to bottom: each label keeps its designed place and height
// unless its text needs more, and a label that grew pushes the ones below it down.
void layOutTextColumn(std::initializer_list<QLabel*> column) {
    int nextFree = 0;
    for (QLabel* label : column) {
        const int top = std::max(label->y(), nextFree);
        const int height = std::max(label->height(), neededHeight(*label));
        label->setGeometry(label->x(), top, label->width(), height);
        nextFree = top + height;
    }
}

// The address in full when it fits the button, else without its scheme, else shortened in the
// middle; the tool tip always has all of it.
void fitAddressCaption(QPushButton& button, const QString& address) {
    button.setToolTip(address);
    button.setText(address);
    if (button.sizeHint().width() <= button.width()) {
        return;
    }
    QString shorter = address;
    shorter.remove(QRegularExpression(QStringLiteral("^[a-z][a-z0-9+.-]*://"),
                                      QRegularExpression::CaseInsensitiveOption));
    if (shorter.endsWith(QLatin1Char('/'))) {
        shorter.chop(1);
    }
    button.setText(shorter);
    const int excess = button.sizeHint().width() - button.width();
    if (excess > 0) {
        const QFontMetrics metrics = button.fontMetrics();
        button.setText(metrics.elidedText(shorter, Qt::ElideMiddle,
                                          metrics.horizontalAdvance(shorter) - excess));
    }
}

}  // namespace

QString PutYear(const QString& caption, int year) {
    const qsizetype at = caption.indexOf(QStringLiteral("XXXX"));
    if (at < 0) {
        return caption;
    }
    QString result = caption;
    return result.replace(at, 4, QString::number(year));
}

QImage LoadLogo() {
    registerPictures();
    toolkit::TJPEGImage jpeg;
    jpeg.LoadFromFile(QString::fromLatin1(kLogoFile));
    return jpeg.toImage();
}

QImage LoadGlobeGlyph() {
    registerPictures();
    return QImage(QString::fromLatin1(kGlobeFile));
}

TPanel::TPanel(QWidget* parent) : QWidget(parent), Color(kPanelColor) {}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect r = rect();
    if (!ParentBackground) {
        painter.fillRect(r, Color);
    }
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const auto bevel = [&painter](const QRect& box, const QColor& topLeft,
                                  const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(box.bottomLeft(), box.topLeft());
        painter.drawLine(box.topLeft(), box.topRight());
        painter.setPen(bottomRight);
        painter.drawLine(box.topRight(), box.bottomRight());
        painter.drawLine(box.bottomRight(), box.bottomLeft());
    };
    bevel(r, shadow, highlight);  // outer, lowered
    r.adjust(1, 1, -1, -1);
    bevel(r, highlight, shadow);  // inner, raised
}

QString TAboutBox::HomePage() {
    return QStringLiteral(DUOMIRA_HOMEPAGE);
}

TAboutBox::TAboutBox() {
    AboutBox = this;
    setObjectName(QStringLiteral("AboutBox"));
    SetCaption(QStringLiteral("Info"));
    // A dialog border: fixed size, a close box, neither minimise nor maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    SetColor(palette().color(QPalette::Button));

    const QString homePage = HomePage();
    const QString eMail = QStringLiteral(DUOMIRA_EMAIL);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 649, 385);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAccessibleName(QStringLiteral("Logo von VEL-TOR"));
    ProgramIcon->setGeometry(16, 40, 306, 322);

    ProductName = makeLabel(Panel1, "ProductName", QRect(8, 8, 406, 27),
                            QStringLiteral("VEL-TOR Duomira 1.0"));
    QPalette black = ProductName->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    ProductName->setPalette(black);

    Copyright = makeLabel(Panel1, "Copyright", QRect(336, 40, 208, 13),
                          QStringLiteral("Copyright © XXXX VEL-TOR. Alle Rechte vorbehalten."));

    Comments =
        makeLabel(Panel1, "Comments", QRect(336, 56, 257, 33),
                  QStringLiteral("Entwickelt und hergestellt von VEL-TOR (%1)").arg(eMail), true);

    Label1 = makeLabel(Panel1, "Label1", QRect(336, 96, 283, 13),
                       QStringLiteral("Das Gedächtnisspiel für kluge Köpfe"));

    Label2 = makeLabel(Panel1, "Label2", QRect(336, 112, 238, 13),
                       QStringLiteral("Finden Sie mehr Paare als der Computer?"));

    Label3 = makeLabel(Panel1, "Label3", QRect(336, 131, 238, 121), QString(), true);
    // Rich text only so that the address is never split at one of its slashes.
    Label3->setTextFormat(Qt::RichText);
    Label3->setText(
        QStringLiteral("Neue Versionen, Tipps und weitere Spiele von VEL-TOR finden Sie auf "
                       "unserer Homepage unter ")
            .toHtmlEscaped() +
        QStringLiteral("<span style=\"white-space:nowrap\">%1</span><br>")
            .arg(homePage.toHtmlEscaped()) +
        QStringLiteral("Über Lob, Kritik und Ideen freuen wir uns. Schreiben Sie uns, wir "
                       "antworten gern!")
            .toHtmlEscaped());

    BitBtnXP1 = new TBitBtnXP(Panel1);
    BitBtnXP1->setObjectName(QStringLiteral("BitBtnXP1"));
    BitBtnXP1->setGeometry(336, 240, 169, 25);
    BitBtnXP1->SetGlyph(LoadGlobeGlyph(), 2);
    connect(BitBtnXP1, &QPushButton::clicked, this,
            [this] { toolkit::guarded([this] { BitBtnXP1Click(); }); });

    BitBtn1 = new TBitBtnXP(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(241, 404, 181, 37);
    BitBtn1->SetKind(TBitBtnKind::bkOK);

    setTabOrder(BitBtnXP1, BitBtn1);

    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    Today = [] { return QDate::currentDate(); };
}

TAboutBox::~TAboutBox() {
    if (AboutBox == this) {
        AboutBox = nullptr;
    }
}

void TAboutBox::FormCreate() {
    const QDate today = Today ? Today() : QDate::currentDate();
    Copyright->setText(PutYear(Copyright->text(), today.year()));
    if (textsSetUp_) {
        layOutTexts();
    }
}

void TAboutBox::setVisible(bool visible) {
    if (visible) {
        setUpTextsOnce();
    }
    TForm::setVisible(visible);
}

void TAboutBox::setUpTextsOnce() {
    if (std::exchange(textsSetUp_, true)) {
        return;
    }
    setFont(dialogFont(font()));
    ProductName->setFont(titleFont(font()));
    QFont bold = font();
    bold.setBold(true);
    Label1->setFont(bold);
    layOutTexts();
    fitAddressCaption(*BitBtnXP1, HomePage());
}

void TAboutBox::layOutTexts() {
    Copyright->adjustSize();
    ProductName->resize(ProductName->width(),
                        std::max(ProductName->height(), neededHeight(*ProductName)));
    layOutTextColumn({Copyright, Comments, Label1, Label2, Label3});
}

void TAboutBox::loadLogoOnce() {
    if (logoLoaded_) {
        return;
    }
    logoLoaded_ = true;
    // A broken logo must not stop the program: the dialog then shows the rest.
    try {
        logo_ = LoadLogo();
    } catch (const std::exception&) {
        logo_ = QImage();
    }
    if (!logo_.isNull()) {
        ProgramIcon->setPixmap(QPixmap::fromImage(logo_));
        ProgramIcon->resize(logo_.size());
    }
}

void TAboutBox::BitBtnXP1Click() {
    // Whether a browser came up is not ours to report: the dialog just stays.
    if (OpenUrl) {
        OpenUrl(QUrl(HomePage()));
    }
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (PressButtonForEnter(this)) {
                event->accept();
                return;
            }
            break;
        case Qt::Key_Escape:
            // Neither button is a cancel button, so Escape leaves the dialog open.
            event->accept();
            return;
        default:
            break;
    }
    TForm::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // Decoded when first needed, so that the program's start does not wait for it.
    loadLogoOnce();
    // Kept above the main window by the window manager, as its dialog.
    if (toolkit::Application && toolkit::Application->MainForm() &&
        toolkit::Application->MainForm() != this && windowHandle()) {
        windowHandle()->setTransientParent(toolkit::Application->MainForm()->windowHandle());
    }
    // The web-page button first; later showings go back to where the focus was left.
    if (!event->spontaneous()) {
        QWidget* focus = lastFocus_ && isAncestorOf(lastFocus_) ? lastFocus_ : BitBtnXP1;
        focus->setFocus(Qt::OtherFocusReason);
    }
    TForm::showEvent(event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    if (QWidget* focus = focusWidget(); focus && isAncestorOf(focus)) {
        lastFocus_ = focus;
    }
    TForm::hideEvent(event);
}
