// The session's list of kept module windows: found by exact object name, freed by name,
// and a window destroyed elsewhere is no longer found.

#include "shell/qirosession.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QWidget *windowlistNamed(const char *name)
{
    auto *form = new QWidget;
    form->setObjectName(QString::fromLatin1(name));
    return form;
}

TEST(SessionWindowList, WindowsAreFoundByExactNameAndFreedByName)
{
    TQiroSession session(QStringLiteral("http://127.0.0.1:9/"), nullptr);
    QWidget *first = windowlistNamed("workform_frm");
    QWidget *otherCase = windowlistNamed("Workform_frm");
    QWidget *second = windowlistNamed("workform_frm");
    EXPECT_EQ(session.AddForm(first), first);
    EXPECT_EQ(session.AddForm(otherCase), otherCase);
    EXPECT_EQ(session.AddForm(second), second);

    EXPECT_EQ(session.FindForm(QStringLiteral("workform_frm")), first);
    EXPECT_EQ(session.FindForm(QStringLiteral("Workform_frm")), otherCase);
    EXPECT_EQ(session.FindForm(QStringLiteral("WORKFORM_FRM")), nullptr);
    EXPECT_EQ(session.FindForm(QStringLiteral("workform")), nullptr);

    // Destroyed by its owner: the next window of the name answers.
    delete first;
    EXPECT_EQ(session.FindForm(QStringLiteral("workform_frm")), second);

    const QPointer<QWidget> removed(second);
    session.RemoveForm(QStringLiteral("workform_frm"));
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(session.FindForm(QStringLiteral("workform_frm")), nullptr);
    // Nothing of that name: nothing happens.
    session.RemoveForm(QStringLiteral("workform_frm"));
    EXPECT_EQ(session.FindForm(QStringLiteral("Workform_frm")), otherCase);

    const QPointer<QWidget> kept(otherCase);
    session.ClearForms();
    EXPECT_TRUE(kept.isNull());
}

} // namespace
