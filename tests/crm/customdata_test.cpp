// Extra fields of a record against the reference server: the frame lists the record's
// values (all fields when the value filter is off), a field that cannot be updated is
// only shown, a value is changed under its lock and added from the keyboard; a table
// with one insertable field chooses it at once; a cleared date goes as an empty text.

#include "crmregisterfixture.h"
#include "controls/zbuttons.h"
#include "crm/customdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>

using namespace crmregistertest;

namespace {

// Tests the extra fields of a record through the frame that lists them and the dialog that edits
// one value. A record is addressed by its table name and either a guid or a numeric id. The frame
// is loaded, a row is focused, and a key press opens the dialog, whose answer is prepared
// beforehand in an OnModalWindow handler. Results are checked both in the grid and in
// custom_data_value.
const QString kCdFleetGuid = QStringLiteral("A671B2FAE7B0C872D749F00EA0139050"); // customer 2
const QString kCdPrivateGuid = QStringLiteral("BB11CE5AB421D4BF00A5A8DC088F6135"); // customer 1

// Grid helpers for the frame: column 1 holds the field's name and column 2 its value.
class CustomData : public CrmRegisterSuite
{
protected:
    // Returns the shown texts of one column from top to bottom, so a comparison covers the number
    // and order of the rows too.
    static QStringList column(Tcustom_data_frame_frm *f, int col)
    {
        QStringList out;
        for (int row = 0; row < f->tv->RowCount(); ++row)
            out << f->tv->CellText(row, col);
        return out;
    }
    // Finds the row by the field's name, so the tests do not depend on its position. If no row has
    // that name, the focus stays where it was.
    static void focusRow(Tcustom_data_frame_frm *f, const QString &name)
    {
        for (int row = 0; row < f->tv->RowCount(); ++row)
            if (f->tv->CellText(row, 1) == name)
                f->tv->SetFocusedRowIndex(row);
    }
};

} // namespace

TEST_F(CustomData, TheFrameListsValuesChangesOneUnderItsLockAndAddsOneByKeys)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget host;
    auto *frame = new Tcustom_data_frame_frm(&host, nullptr, true, true, &host);
    host.resize(600, 300);
    // The host has to be shown, because a widget inside a hidden parent is not visible and cannot
    // take the keyboard focus used below.
    host.show();
    frame->LoadData({QStringLiteral("MB_CRM_CUSTOMER"), kCdFleetGuid, 0}, true, true);
    EXPECT_EQ(column(frame, 1), (QStringList{QStringLiteral("Kedvenc márka"), QStringLiteral("Flotta mérete"),
                                             QStringLiteral("Utolsó kampány")}));
    EXPECT_EQ(column(frame, 2).at(0), QStringLiteral("Škoda"));
    focusRow(frame, QStringLiteral("Utolsó kampány"));
    // The field that cannot be updated still allows its details to be opened; only the modify
    // button is off.
    EXPECT_FALSE(frame->b_modify->isEnabled()); // shown, never changed
    EXPECT_TRUE(frame->b_details->isEnabled());

    focusRow(frame, QStringLiteral("Flotta mérete"));
    ASSERT_TRUE(frame->b_modify->isEnabled());
    QString lockedWhileOpen;
    // The handler must exist before the key press: the dialog is modal, so the press does not
    // return until the dialog has been answered.
    OnModalWindow<Tcustom_data_insupd_frm> modify([&](Tcustom_data_insupd_frm *w) {
        // The lock is counted inside the handler because it is held only while the dialog is open.
        // After closing, the count must be back to 0.
        lockedWhileOpen = stored(QStringLiteral("select count(*) from lock_table where table_name = 'TABLE_VALUE' and "
                                                "record_id = '2'"));
        // When an existing value is changed its field is fixed; only the value can be edited.
        EXPECT_FALSE(w->lcb_field->isEnabled());
        EXPECT_TRUE(w->e_num->isVisible());
        w->e_num->setFocus();
        // Selecting the old number lets the typed 15 replace it; otherwise the digits would be
        // added to what is already there.
        w->e_num->selectAll();
        qiro::test::typeText(w->e_num, QStringLiteral("15"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    frame->tv->setFocus();
    QTest::keyClick(frame->tv, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(modify.answered()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(lockedWhileOpen, QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("select data_num from custom_data_value where table_value_id = 2")),
              QStringLiteral("15"));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from lock_table where table_name = 'TABLE_VALUE'")),
              QStringLiteral("0"));
    // The grid shows the new number without another LoadData from the test.
    EXPECT_EQ(column(frame, 2).at(1), QStringLiteral("15"));

    // A record without values: nothing with the filter on, every field without it.
    frame->LoadData({QStringLiteral("MB_CRM_CUSTOMER"), kCdPrivateGuid, 0}, true, true);
    EXPECT_EQ(frame->tv->RowCount(), 0);
    QTest::mouseClick(frame->chk_only_values, Qt::LeftButton);
    EXPECT_EQ(frame->tv->RowCount(), 3);
    QStringList offered;
    OnModalWindow<Tcustom_data_insupd_frm> add([&](Tcustom_data_insupd_frm *w) {
        // Starts at 1 because the first entry is not one of the fields; the three that follow
        // match the three rows shown without the filter.
        for (int i = 1; i < w->lcb_field->count(); ++i)
            offered << w->lcb_field->itemText(i);
        w->lcb_field->setCurrentIndex(w->lcb_field->findText(QStringLiteral("Kedvenc márka")));
        typeInto(w, "e_str", QStringLiteral("Suzuki"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    frame->tv->setFocus();
    QTest::keyClick(frame->tv, Qt::Key_Insert);
    ASSERT_TRUE(add.answered());
    EXPECT_EQ(offered.size(), 3);
    EXPECT_EQ(stored(QStringLiteral("select data_str from custom_data_value where record_guid = '") + kCdPrivateGuid +
                     QStringLiteral("' and table_field_id = 1")),
              QStringLiteral("Suzuki"));
    // After adding, the focus is on the row of the new value, so the user can go on from there.
    EXPECT_EQ(frame->tv->CellText(frame->tv->FocusedRowIndex(), 2), QStringLiteral("Suzuki"));
}

TEST_F(CustomData, ASingleInsertableFieldIsChosenAtOnceAndAClearedDateGoesEmpty)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool fieldLocked = false;
    QString field;
    OnModalWindow<Tcustom_data_insupd_frm> single([&](Tcustom_data_insupd_frm *w) {
        // The state is copied out while the dialog is open, since w is only used inside the
        // handler.
        fieldLocked = !w->lcb_field->isEnabled();
        field = w->lcb_field->currentText();
        typeInto(w, "e_str", QStringLiteral("Magyar Autóhitel Bank"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // 0 asks for a new value. The call stores the new id here, and the query below uses it to find
    // the row.
    int valueId = 0;
    ASSERT_TRUE(EditCustomDataValue(valueId, 0, 0, QStringLiteral("MB_GO_DEAL"), 0, 7, QString(), QString(), QVariant(),
                                    QDate()));
    EXPECT_TRUE(fieldLocked);
    EXPECT_EQ(field, QStringLiteral("Finanszírozó bank"));
    // This record is addressed by the number 7 and an empty guid, so record_id is read back along
    // with the text.
    EXPECT_EQ(stored(QStringLiteral("select data_str || '/' || record_id from custom_data_value where table_value_id = ") +
                     QString::number(valueId)),
              QStringLiteral("Magyar Autóhitel Bank/7"));

    OnModalWindow<Tcustom_data_insupd_frm> date([&](Tcustom_data_insupd_frm *w) {
        // This table has several fields to insert, so unlike the deal's single field it has to be
        // picked here.
        w->lcb_field->setCurrentIndex(w->lcb_field->findText(QStringLiteral("Utolsó kampány")));
        EXPECT_TRUE(w->e_date->isVisible());
        // OK is pressed without entering a date, which must be accepted as an empty value.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    int dateId = 0;
    ASSERT_TRUE(EditCustomDataValue(dateId, 0, 0, QStringLiteral("MB_CRM_CUSTOMER"), 0, 0, QStringLiteral("C0FFEE"),
                                    QString(), QVariant(), QDate()));
    // coalesce gives 'üres' only for null, so this shows that no date was stored, not even an
    // empty text.
    EXPECT_EQ(stored(QStringLiteral("select coalesce(data_dat, 'üres') from custom_data_value where table_value_id = ") +
                     QString::number(dateId)),
              QStringLiteral("üres"));
    EXPECT_TRUE(methodsSinceLastLook().contains(QStringLiteral("CustomDataInterface.set_custom_data")));
}
