#pragma once
// Name look-ups in a large window. QObject::findChild walks the whole tree for every
// name; a window of a few thousand controls that wires or reads hundreds of them by
// name spent most of its opening in those walks. TZChildNames walks the tree once, at
// its first look-up, and answers from that table what findChild answers for a name one
// object carries. A name the table does not hold (a control made after the walk), and
// one whose object has gone, was renamed or left the tree, make it walk the tree again;
// a name several objects carry is left to findChild itself. A control added later under
// a name the table holds for another is not seen: reset() forgets the table.

#include <QHash>
#include <QLatin1String>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class TZChildNames
{
public:
    explicit TZChildNames(QObject *root) : m_root(root) {}

    template <class T> T find(const QString &name) const
    {
        bool absent = false;
        if (QObject *known = unique(name, absent))
            if (T found = qobject_cast<T>(known))
                return found;
        return absent ? nullptr : m_root->findChild<T>(name);
    }
    template <class T> T find(const char *name) const { return find<T>(QString::fromLatin1(name)); }
    template <class T> T find(QLatin1String name) const { return find<T>(QString(name)); }

    // Forgets the table: the next look-up walks the tree again.
    void reset() { m_built = false; m_objects.clear(); m_several.clear(); m_absent.clear(); }

private:
    // The one object of the tree carrying `name`, or null when none or several do;
    // `absent` tells that the tree was searched just now and none carries it.
    QObject *unique(const QString &name, bool &absent) const;
    // The table's answer for `name`; `settled` tells that it stands (one object carries
    // the name, or several did at the walk) and needs no new walk.
    QObject *held(const QString &name, bool &settled) const;
    // Walks the tree and makes the table anew.
    void rebuild() const;

    QObject *m_root;
    mutable bool m_built = false;
    // Null where more than one object carries the name (those are in m_several) or where
    // the object has gone.
    mutable QHash<QString, QPointer<QObject>> m_objects;
    mutable QSet<QString> m_several;
    // Names asked for that no object carried at the last walk.
    mutable QSet<QString> m_absent;
};
