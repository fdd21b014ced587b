#pragma once
// Name look-ups in a large window. QObject::findChild walks the whole tree for every
// name; a window of a few thousand controls that wires or reads hundreds of them by
// name spent most of its opening in those walks. TZChildNames walks the tree once, at
// its first look-up, and answers from that table what findChild answers for a name one
// object carried then. A name several objects carried, one the table does not hold, and
// one whose object has gone, was renamed or left the tree are looked up by findChild
// itself. Made for a run of look-ups over a tree that is not being built meanwhile: a
// control added later under a name the table holds for another is not seen (reset()).

#include <QHash>
#include <QLatin1String>
#include <QObject>
#include <QPointer>
#include <QString>

class TZChildNames
{
public:
    explicit TZChildNames(QObject *root) : m_root(root) {}

    template <class T> T find(const QString &name) const
    {
        if (QObject *known = unique(name))
            if (T found = qobject_cast<T>(known))
                return found;
        return m_root->findChild<T>(name);
    }
    template <class T> T find(const char *name) const { return find<T>(QString::fromLatin1(name)); }
    template <class T> T find(QLatin1String name) const { return find<T>(QString(name)); }

    // Forgets the table: the next look-up walks the tree again.
    void reset() { m_built = false; m_objects.clear(); }

private:
    // The one object of the tree carrying `name`, or null when none or several do.
    QObject *unique(const QString &name) const;

    QObject *m_root;
    mutable bool m_built = false;
    // Null where more than one object carries the name.
    mutable QHash<QString, QPointer<QObject>> m_objects;
};
