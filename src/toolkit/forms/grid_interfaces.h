// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's accessibility interfaces of a surface an AccessibleGrid describes: the table, its cells
// and its lines, each reading the grid's description when asked, so none is ever stale.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace toolkit {

// Qt's accessibility factory: the table interface of a widget an AccessibleGrid describes,
// nullptr for any other object.
QAccessibleInterface* gridFactory(const QString& className, QObject* object);
// Whether `iface` is such a table interface.
bool isGridInterface(QAccessibleInterface* iface);

}  // namespace toolkit
