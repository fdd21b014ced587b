#pragma once
// Choosing a make, a task type or a worker in the task and dossier panels as a user
// does: through their lists, which ask for rights the demo user lacks.

#include "crmmodal.h"
#include "widgets/widgettestsupport.h"

#include "admin/worker.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "crm/tasktypes.h"
#include "masterdata/sites/brands.h"
#include "shell/shareddatamod.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// The rights of the make, task type and worker lists, granted while it lives.
class TaskPickerRights
{
public:
    TaskPickerRights() : m_before(UserRights())
    {
        SetUserRights(m_before + QStringLiteral("CAR_PARAMS_VIEW,CUS_PARAMS_VIEW,EMPLOYERS_VIEW,"));
    }
    ~TaskPickerRights() { SetUserRights(m_before); }
    TaskPickerRights(const TaskPickerRights &) = delete;
    TaskPickerRights &operator=(const TaskPickerRights &) = delete;

private:
    QString m_before;
};

// The window a closed list was opened from is active again, as the window system makes
// it, so that leaving its fields is noticed.
inline void ReactivateAfterList(QWidget *window)
{
    EXPECT_TRUE(qiro::test::showAndActivate(window));
}

// Chooses the make in the make list the button opens.
inline void PickTaskBrand(TZButton *button, const QString &brand)
{
    OnModalWindow<Tncar_brand_frm> list([brand](Tncar_brand_frm *b) {
        EXPECT_TRUE(b->LocateBy(QStringLiteral("DESCRIPTION"), brand)) << brand.toStdString();
        QTest::mouseClick(b->b_ok, Qt::LeftButton);
    });
    QWidget *window = button->window();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(list.answered()) << brand.toStdString();
    ReactivateAfterList(window);
}

// Chooses the task type in the task type list the button opens.
inline void PickTaskType(TZButton *button, const QString &type)
{
    OnModalWindow<Ttask_type_frm> list([type](Ttask_type_frm *t) {
        EXPECT_TRUE(t->LocateBy(QStringLiteral("DESCRIPTION"), type)) << type.toStdString();
        QTest::mouseClick(t->b_ok, Qt::LeftButton);
    });
    QWidget *window = button->window();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(list.answered()) << type.toStdString();
    ReactivateAfterList(window);
}

// Takes a chosen record away by typing over it.
inline void ClearTaskLinkByTyping(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
}

// The names the worker list offers, top to bottom.
inline QStringList TaskWorkersShown(Tworker_frm *w)
{
    QStringList names;
    const int column = w->tv_worker->ColumnByFieldName(QStringLiteral("NAME"))->Index();
    for (int row = 0; row < w->tv_worker->RowCount(); ++row)
        names << w->tv_worker->CellText(row, column);
    return names;
}
