#include "controls/childnames.h"

#include <QList>

namespace {

void collect(const QObject *parent, QHash<QString, QPointer<QObject>> &objects)
{
    for (QObject *child : parent->children()) {
        const QString name = child->objectName();
        if (!name.isEmpty()) {
            auto it = objects.find(name);
            if (it == objects.end())
                objects.insert(name, child);
            else
                *it = nullptr; // several carry it: findChild decides which
        }
        collect(child, objects);
    }
}

bool isInside(const QObject *object, const QObject *root)
{
    for (const QObject *p = object->parent(); p; p = p->parent())
        if (p == root)
            return true;
    return false;
}

} // namespace

QObject *TZChildNames::unique(const QString &name) const
{
    if (!m_built) {
        m_objects.clear();
        collect(m_root, m_objects);
        m_built = true;
    }
    const auto it = m_objects.constFind(name);
    if (it == m_objects.cend())
        return nullptr;
    QObject *object = it->data();
    if (!object || object->objectName() != name || !isInside(object, m_root))
        return nullptr;
    return object;
}
