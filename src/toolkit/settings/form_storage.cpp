// SPDX-License-Identifier: GPL-3.0-or-later
// TFormStorage: keeps a window's placement and a few of its settings between runs.
#include "toolkit/settings/form_storage.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "toolkit/settings/qt_window_placement.h"
#include "toolkit/settings/trimmed.h"

namespace toolkit {

namespace {

// Moves a window's state between a PlacementTarget, which stands for the window, and a
// SettingsStore, which holds it as text. Show and close events of the form, or direct calls by the
// owner, lead to restore and later to save. Two flags keep the order: nothing is saved before a
// restore has run, so start-up values cannot overwrite stored ones, and destruction saves only if
// no full save has followed the restore. Text that cannot be read falls back to a value already at
// hand.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A whole decimal number, sign allowed, blanks around it allowed.
std::optional<int> toInt(const std::string& text) {
    std::string digits(trimmed(text));
    // std::from_chars accepts a minus sign but not a plus, so "+12" has to become "12" first.
    if (!digits.empty() && digits.front() == '+') {
        digits.erase(0, 1);
    }
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // The whole text must be used up: "12px" stops at the p and is refused, and a number too large
    // for int comes back as an error.
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Four numbers separated by commas or blanks; a missing or unreadable one keeps its default.
std::array<int, 4> fourNumbers(const std::string& text, std::array<int, 4> numbers) {
    const auto separator = [](char c) { return c == ',' || isBlank(c); };
    auto it = text.begin();
    // A run of separators counts as one. With "10, x 30" the first number becomes 10, x leaves the
    // second alone, the third becomes 30, and the fourth finds only an empty word and keeps its
    // default.
    for (int& number : numbers) {
        it = std::find_if_not(it, text.end(), separator);
        const auto wordEnd = std::find_if(it, text.end(), separator);
        if (const auto value = toInt(std::string(it, wordEnd))) {
            number = *value;
        }
        it = wordEnd;
    }
    return numbers;
}

std::string fourTexts(int a, int b, int c, int d) {
    return std::to_string(a) + ',' + std::to_string(b) + ',' + std::to_string(c) + ',' +
           std::to_string(d);
}

std::string settingText(const StoredProp& prop) {
    return prop.get() ? "True" : "False";
}

std::string lowered(std::string text) {
    // The character goes to tolower as unsigned char, because a negative char value would be
    // undefined behaviour there.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The form's class name without its namespace: "TMainForm".
std::string sectionFor(const QWidget& form) {
    const std::string name = form.metaObject()->className();
    // The last colon ends the namespace: in "app::TMainForm" it is at index 4, so the name starts
    // at 5.
    const auto colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

}  // namespace

// Store and target are borrowed and must outlive this object, since its destructor may still save
// through them.
TFormStorage::TFormStorage(SettingsStore& store, PlacementTarget& target,
                           std::vector<StoredProp> props)
    : store_(&store), target_(&target), props_(std::move(props)) {}

// The owning pointers are declared before store_ and target_, so they are already filled when the
// plain pointers are taken from them. Keep that order in the class.
TFormStorage::TFormStorage(QWidget* form, std::vector<StoredProp> props,
                           std::unique_ptr<SettingsStore> store)
    : ownedStore_(store ? std::move(store) : makeUserSettingsStore(sectionFor(*form))),
      ownedTarget_(std::make_unique<QtWindowPlacement>(form)),
      store_(ownedStore_.get()),
      target_(ownedTarget_.get()),
      props_(std::move(props)),
      form_(form) {
    form->installEventFilter(this);
#if QT_CONFIG(sessionmanager)
    // The session manager asks for the data before it ends the session, and the program must
    // not end itself there: the settings are saved as at a close, and the window stays.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { formClosed(); });
#endif
}

TFormStorage::~TFormStorage() {
    // A form that is already gone has no placement left to read.
    const bool formGone = ownedTarget_ && !form_;
    try {
        // With a borrowed target form_ is null from the start, which is why formGone also looks at
        // ownedTarget_; such a storage still gets its save here.
        if (!formGone) {
            formDestroying();
        }
    } catch (...) {
        // Nothing may leave a destructor; the settings of this run are then lost.
    }
    if (form_) {
        form_->removeEventFilter(this);
    }
}

void TFormStorage::setSmallestRestoredSize(QSize client) {
    if (ownedTarget_) {
        ownedTarget_->setSmallestRestored(client);
    }
}

void TFormStorage::formShowing() {
    // A form hidden and shown again gets another show event; the flag keeps that from undoing what
    // the user has changed since.
    if (!restored_) {
        restore();
    }
}

void TFormStorage::formClosed() {
    // Each accepted close saves again, so the latest state replaces an earlier one, such as that
    // from a session manager request.
    if (restored_) {
        save(false);
    }
}

void TFormStorage::formDestroying() {
    if (restored_ && !savedSinceRestore_) {
        save(true);
    }
}

bool TFormStorage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != form_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Show:
            // Sent before the window reaches the screen, so nothing was painted yet.
            formShowing();
            break;
        case QEvent::Close: {
            // The form has its say first (its closeEvent may refuse); only a close that goes
            // ahead saves. The event is handled here, so the form does not see it twice.
            QObject* form = form_;
            // The call goes through QObject because event is protected in QWidget. Calling it
            // directly also bypasses the event filters; sending the event again would come
            // straight back here.
            form->event(event);
            // A close event starts out accepted, so a form that does not handle it counts as
            // closing.
            if (event->isAccepted()) {
                formClosed();
            }
            return true;
        }
        default:
            break;
    }
    return false;
}

std::string TFormStorage::valueName(const std::string& prop) {
    std::string name = prop;
    // Only the first dot is replaced: "A.B.C" becomes "A_B.C".
    if (const auto dot = name.find('.'); dot != std::string::npos) {
        name[dot] = '_';
    }
    return name;
}

std::string TFormStorage::screenName(const std::string& name, QSize screen) {
    return name + '(' + std::to_string(screen.width()) + 'x' + std::to_string(screen.height()) +
           ')';
}

void TFormStorage::restore() {
    // Set before anything is read, so that a run which finds nothing usable may still save at its
    // end.
    restored_ = true;
    savedSinceRestore_ = false;
    const auto readInt = [this](const std::string& name) -> std::optional<int> {
        const auto text = store_->read(name);
        return text ? toInt(*text) : std::nullopt;
    };
    // A missing version reads as 0, which is not below kVersion, so the restore goes on with
    // defaults; a stored -1 stops it here.
    if (readInt("FormVersion").value_or(0) < kVersion) {
        return;
    }

    const QSize screen = target_->screenSize();
    // A position saved on a 1920x1080 screen is still found on a 1280x1024 one: the name with the
    // size is missing there, and the plain name answers.
    const auto position = [&](const std::string& name) -> std::optional<std::string> {
        auto text = store_->read(screenName(name, screen));
        if (!text || text->empty()) {
            text = store_->read(name);
        }
        if (!text || text->empty()) {
            return std::nullopt;
        }
        return text;
    };
    const auto minMax = position("MinMaxPos");
    const auto normal = position("NormPos");
    const int pixelsPerInch = target_->pixelsPerInch();
    // Positions are in pixels of the density they were saved at: saved at 96 and read at 144, they
    // are skipped, while ShowCmd and the settings below still apply.
    if ((minMax || normal) && readInt("PixelsPerInch").value_or(pixelsPerInch) == pixelsPerInch) {
        // Starting from the window's present placement gives every value that is not stored
        // something valid to keep.
        WindowPlacement placement = target_->placement();
        placement.flags = readInt("Flags").value_or(placement.flags);
        if (minMax) {
            const auto n =
                fourNumbers(*minMax, {placement.minPosition.x(), placement.minPosition.y(),
                                      placement.maxPosition.x(), placement.maxPosition.y()});
            placement.minPosition = QPoint(n[0], n[1]);
            placement.maxPosition = QPoint(n[2], n[3]);
        }
        if (normal) {
            PlacementRect& r = placement.normal;
            const auto n = fourNumbers(*normal, {r.left, r.top, r.right, r.bottom});
            r = {n[0], n[1], n[2], n[3]};
        }
        // A rectangle such as 100,100,100,400 has no width and is dropped, together with the flags
        // and the minimised and maximised positions read above.
        if (placement.normal.right > placement.normal.left) {
            target_->switchOffCentring();
            target_->applyPlacement(placement);
        }
    }

    switch (readInt("ShowCmd").value_or(kShowNormal)) {
        case kShowMaximized:
            target_->setShowCmd(kShowMaximized);
            break;
        case kShowMinimized:
        case 6:  // minimise
        case 7:  // shown minimised, not activated
            target_->setShowCmd(kShowNormal);
            target_->minimizeWhenShown();
            break;
        default:
            target_->setShowCmd(kShowNormal);
            break;
    }

    for (const StoredProp& prop : props_) {
        const auto text = store_->read(valueName(prop.name));
        if (!text) {
            continue;
        }
        const std::string word = lowered(std::string(trimmed(*text)));
        if (word == "true") {
            prop.set(true);
        } else if (word == "false") {
            prop.set(false);
        }
    }

    const QSize frame = target_->frameSize();
    // A frame of 800 by 600 gives (-800, -600).
    target_->setMaxPosition(QPoint(-frame.width(), -frame.height()));
}

void TFormStorage::storeSettings() {
    if (!restored_) {
        return;
    }
    SettingsStore::NamedValues values;
    for (const StoredProp& prop : props_) {
        values.emplace_back(valueName(prop.name), settingText(prop));
    }
    // This leaves savedSinceRestore_ alone, because the placement has not been written and
    // destruction must still save it.
    store_->writeNow(values);
}

void TFormStorage::save(bool visible) {
    const WindowPlacement placement = target_->placement();
    const QSize screen = target_->screenSize();
    const std::string minMax = fourTexts(placement.minPosition.x(), placement.minPosition.y(),
                                         placement.maxPosition.x(), placement.maxPosition.y());
    const PlacementRect& r = placement.normal;
    const std::string normal = fourTexts(r.left, r.top, r.right, r.bottom);

    store_->beginSave();
    store_->write("FormVersion", std::to_string(kVersion));
    store_->write("Flags", std::to_string(placement.flags));
    store_->write("ShowCmd", std::to_string(placement.showCmd));
    store_->write("PixelsPerInch", std::to_string(target_->pixelsPerInch()));
    // Each position is written twice: under the name for this screen size, and under the plain
    // name that serves sizes not stored yet.
    store_->write(screenName("MinMaxPos", screen), minMax);
    store_->write("MinMaxPos", minMax);
    store_->write(screenName("NormPos", screen), normal);
    store_->write("NormPos", normal);
    store_->write("Visible", visible ? "1" : "0");
    for (const StoredProp& prop : props_) {
        store_->write(valueName(prop.name), settingText(prop));
    }
    store_->commitSave();
    // Reached only after the commit: if the first save throws, the flag stays false and the
    // destructor tries once more.
    savedSinceRestore_ = true;
}

}  // namespace toolkit
