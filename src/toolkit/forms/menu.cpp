// SPDX-License-Identifier: GPL-3.0-or-later
// TMainMenu and TMenuItem: a menu tree with check marks that follow AutoCheck, RadioItem and
// GroupIndex, shown in a Qt menu bar.
#include "toolkit/forms/menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "toolkit/forms/application.h"
#include "toolkit/forms/check_menu_items.h"

namespace toolkit {

TMenuItem::TMenuItem(TMenuItem* parent, QString name, QString caption, MenuItemSettings settings)
    : parent_(parent),
      name_(std::move(name)),
      caption_(std::move(caption)),
      settings_(settings),
      checked_(settings.Checked) {}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    if (action_) {
        action_->setChecked(checked);
    }
}

void TMenuItem::Click() {
    if (settings_.AutoCheck) {
        if (settings_.RadioItem) {
            // Radio items of the same group under the same parent give up their mark; other
            // items keep theirs whatever their group.
            if (parent_) {
                for (TMenuItem* sibling : parent_->children_) {
                    if (sibling != this && sibling->settings_.RadioItem &&
                        sibling->settings_.GroupIndex == settings_.GroupIndex) {
                        sibling->SetChecked(false);
                    }
                }
            }
            SetChecked(true);
        } else {
            SetChecked(!checked_);
        }
    }
    if (OnClick) {
        guarded(OnClick);
    }
}

TMainMenu::TMainMenu(QWidget* form) : menuBar_(new QMenuBar(form)) {
    exposeCheckMenuItems();
}

TMainMenu::~TMainMenu() = default;

TMenuItem& TMainMenu::AddSubmenu(const QString& name, const QString& caption) {
    all_.emplace_back(new TMenuItem(nullptr, name, caption, {}));
    TMenuItem& item = *all_.back();
    item.menu_ = menuBar_->addMenu(caption);
    item.menu_->setObjectName(name);
    topLevel_.push_back(&item);
    return item;
}

TMenuItem& TMainMenu::AddItem(TMenuItem& parent, const QString& name, const QString& caption,
                              MenuItemSettings settings, std::function<void()> onClick) {
    all_.emplace_back(new TMenuItem(&parent, name, caption, settings));
    TMenuItem& item = *all_.back();
    item.OnClick = std::move(onClick);
    parent.children_.push_back(&item);

    QAction* action =
        item.IsSeparator() ? parent.menu_->addSeparator() : parent.menu_->addAction(caption);
    action->setObjectName(name);
    item.action_ = action;
    if (item.IsSeparator()) {
        return item;
    }
    action->setCheckable(settings.AutoCheck || settings.RadioItem || settings.Checkable ||
                         settings.Checked);
    if (settings.RadioItem) {
        radioGroup(parent, settings.GroupIndex)->addAction(action);
    }
    action->setChecked(item.checked_);
    QObject::connect(action, &QAction::triggered, action, [&item] {
        // Qt has already flipped its own mark; ours follows the item's rules instead.
        item.action_->setChecked(item.checked_);
        item.Click();
    });
    return item;
}

QActionGroup* TMainMenu::radioGroup(TMenuItem& parent, int groupIndex) {
    QActionGroup*& group = radioGroups_[{&parent, groupIndex}];
    if (!group) {
        // Only for the round indicator; the items keep the marks themselves.
        group = new QActionGroup(parent.menu_);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    return group;
}

}  // namespace toolkit
