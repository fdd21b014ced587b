#pragma once
// Classes that form definitions and grid layouts create by name. Each area
// registers its classes from the program's start-up routine, in a fixed order.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace qiro {

using ClassFactory = std::function<QObject *(QObject *owner)>;

// Registers a class under its name (and, for grid views, a display name); a second
// registration of the same name replaces the first.
void RegisterClass(const QString &name, ClassFactory factory, const QString &displayName = QString());
bool IsClassRegistered(const QString &name);
// A new object of the named class, or nullptr when none is registered.
QObject *CreateRegisteredObject(const QString &name, QObject *owner = nullptr);
// The registered names in registration order.
QStringList RegisteredClasses();
QString RegisteredDisplayName(const QString &name);
void ClearRegisteredClasses();

} // namespace qiro
