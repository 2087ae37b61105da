// SPDX-License-Identifier: GPL-3.0-or-later
// TMainMenu and TMenuItem: a menu tree with check marks that follow AutoCheck, RadioItem and
// GroupIndex, shown in a Qt menu bar.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace toolkit {

class TMainMenu;

struct MenuItemSettings {
    bool AutoCheck = false;
    bool Checked = false;
    int GroupIndex = 0;
    bool RadioItem = false;
    // Shows a check-mark box even while unchecked (items whose handler sets the mark).
    bool Checkable = false;
};

class TMenuItem {
public:
    const QString& Name() const { return name_; }
    const QString& Caption() const { return caption_; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool AutoCheck() const { return settings_.AutoCheck; }
    bool RadioItem() const { return settings_.RadioItem; }
    int GroupIndex() const { return settings_.GroupIndex; }
    bool IsSeparator() const { return caption_ == QStringLiteral("-"); }

    TMenuItem* Parent() const { return parent_; }
    const std::vector<TMenuItem*>& Items() const { return children_; }

    // What choosing the item does: the check-mark rules first, then OnClick.
    void Click();
    std::function<void()> OnClick;

    // The Qt action behind a leaf item (null for a submenu), and the submenu behind a parent.
    QAction* action() const { return action_; }
    QMenu* menu() const { return menu_; }

private:
    friend class TMainMenu;
    TMenuItem(TMenuItem* parent, QString name, QString caption, MenuItemSettings settings);

    TMenuItem* parent_;
    QString name_;
    QString caption_;
    MenuItemSettings settings_;
    bool checked_;
    std::vector<TMenuItem*> children_;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};

class TMainMenu {
public:
    explicit TMainMenu(QWidget* form);
    ~TMainMenu();
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;

    // A top-level submenu.
    TMenuItem& AddSubmenu(const QString& name, const QString& caption);
    // An item under a submenu, in order; the caption "-" makes a separator.
    TMenuItem& AddItem(TMenuItem& parent, const QString& name, const QString& caption,
                       MenuItemSettings settings = {}, std::function<void()> onClick = {});

    const std::vector<TMenuItem*>& Items() const { return topLevel_; }
    QMenuBar* menuBar() const { return menuBar_; }

private:
    friend class TMenuItem;
    QActionGroup* radioGroup(TMenuItem& parent, int groupIndex);

    QMenuBar* menuBar_;
    std::vector<std::unique_ptr<TMenuItem>> all_;
    std::vector<TMenuItem*> topLevel_;
    std::map<std::pair<TMenuItem*, int>, QActionGroup*> radioGroups_;
};

}  // namespace toolkit
