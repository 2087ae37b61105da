// SPDX-License-Identifier: GPL-3.0-or-later
// TAboutBox: the Info dialog with the maker's logo, the credits and the web-page button.
#pragma once

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>

#include "toolkit/forms/form.h"

class QLabel;
class TBitBtnXP;

// A panel with a lowered outer and a raised inner bevel. With ParentBackground on (as under
// visual themes) the bevels are drawn on the parent's background; Color shows only when off.
class TPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    QColor Color;
    bool ParentBackground = true;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TAboutBox : public toolkit::TForm {
    Q_OBJECT

public:
    TAboutBox();
    ~TAboutBox() override;

    void FormCreate() override;

    // Components.
    TPanel* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Copyright;
    QLabel* Comments;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    TBitBtnXP* BitBtnXP1;
    TBitBtnXP* BitBtn1;

    // Event handlers.
    void BitBtnXP1Click();

    // The maker's web page, as BitBtnXP1 opens it.
    static QString HomePage();

    // Asks the desktop to open an address; tests put a recorder in its place.
    std::function<bool(const QUrl&)> OpenUrl;
    // The date whose year FormCreate puts into the rights line; tests fix it.
    std::function<QDate()> Today;

    // The logo as ProgramIcon shows it: null until the dialog is first shown.
    const QImage& Logo() const { return logo_; }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The fonts and everything measured in them, done when the dialog is first shown: finding
    // the fonts and laying text out in them takes longer than the rest of the dialog, and the
    // program's start does not wait for that.
    void setUpTextsOnce();
    // Sizes the rights line to its text and gives each text label the height its font needs,
    // keeping the designed places where they suffice.
    void layOutTexts();
    void loadLogoOnce();

    QImage logo_;
    bool logoLoaded_ = false;
    bool textsSetUp_ = false;
    QWidget* lastFocus_ = nullptr;
};

// The caption with its first "XXXX" replaced by the year in decimal digits.
QString PutYear(const QString& caption, int year);

// The embedded pictures, built into the program.
inline constexpr const char* kLogoFile = ":/duomira/logo.jpg";
inline constexpr const char* kGlobeFile = ":/duomira/globe.png";
// The maker's logo as decoded by the program's JPEG reader; throws toolkit::Exception when
// the embedded file cannot be read.
QImage LoadLogo();
// The globe glyph: normal and disabled 16 x 16 side by side; null if it cannot be read.
QImage LoadGlobeGlyph();

// The program's Info dialog; null before it is made.
extern TAboutBox* AboutBox;
