#include "controls/childnames.h"

#include <QList>
#include <QSet>

namespace {

void collect(const QObject *parent, QHash<QString, QPointer<QObject>> &objects, QSet<QString> &several)
{
    for (QObject *child : parent->children()) {
        const QString name = child->objectName();
        if (!name.isEmpty()) {
            auto it = objects.find(name);
            if (it == objects.end()) {
                objects.insert(name, child);
            } else {
                *it = nullptr; // several carry it: findChild decides which
                several.insert(name);
            }
        }
        collect(child, objects, several);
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

QObject *TZChildNames::unique(const QString &name, bool &absent) const
{
    if (!m_built) {
        m_objects.clear();
        m_several.clear();
        collect(m_root, m_objects, m_several);
        m_built = true;
    }
    const auto it = m_objects.constFind(name);
    if (it == m_objects.cend())
        return learn(name, absent);
    QObject *object = it->data();
    if (object && object->objectName() == name && isInside(object, m_root))
        return object;
    // Several carried it, or its object has gone, was renamed or left: the tree tells.
    return it->isNull() && m_several.contains(name) ? nullptr : learn(name, absent);
}

QObject *TZChildNames::learn(const QString &name, bool &absent) const
{
    const QList<QObject *> carriers = m_root->findChildren<QObject *>(name);
    if (carriers.isEmpty()) {
        absent = true;
        return nullptr; // not kept: the control may yet be made
    }
    if (carriers.size() == 1) {
        m_objects.insert(name, carriers.front());
        m_several.remove(name);
        return carriers.front();
    }
    m_objects.insert(name, nullptr);
    m_several.insert(name);
    return nullptr;
}
