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

void TZChildNames::rebuild() const
{
    m_objects.clear();
    m_several.clear();
    collect(m_root, m_objects, m_several);
    m_absent.removeIf([this](const QString &name) { return m_objects.contains(name); });
    m_built = true;
}

QObject *TZChildNames::held(const QString &name, bool &settled) const
{
    settled = false;
    const auto it = m_objects.constFind(name);
    if (it == m_objects.cend())
        return nullptr;
    QObject *object = it->data();
    if (object && object->objectName() == name && isInside(object, m_root)) {
        settled = true;
        return object;
    }
    // Several carried it at the walk: findChild decides which.
    settled = it->isNull() && m_several.contains(name);
    return nullptr;
}

QObject *TZChildNames::unique(const QString &name, bool &absent) const
{
    if (!m_built)
        rebuild();
    bool settled = false;
    if (QObject *object = held(name, settled))
        return object;
    if (settled)
        return nullptr;
    // Not in the table, or its object has gone, was renamed or left the window. A name
    // the last walk did not find at all is looked for alone (asking again and again for a
    // control that is not there costs what findChild costs); anything else means the tree
    // changed since the walk, so it is walked once more for every name at once: a window
    // that makes a hundred controls after the first look-up walks once, not a hundred times.
    if (m_absent.contains(name) && m_root->findChildren<QObject *>(name).isEmpty()) {
        absent = true;
        return nullptr;
    }
    rebuild();
    if (QObject *object = held(name, settled))
        return object;
    if (!settled) {
        m_absent.insert(name);
        absent = true;
    }
    return nullptr;
}
