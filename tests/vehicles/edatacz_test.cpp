// The Czech register's data: numbers of the register's texts as a table; against the
// reference server the window for a VIN (only the used values, a ticked row marking the
// value it replaces and enabling the save, the save written and loaded again), the
// silent save, a register answering over HTTP on a loopback stand-in, and the vehicle
// window taking ticked values into an edited record, lime.

#include "vhcwindowfixture.h"

#include "controls/zgrid.h"
#include "rpc/memtable.h"
#include "scriptedpeer.h"
#include "vehicles/register/edatacz.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

using namespace vhctest;

namespace {

// Checks the parsing of numbers alone, then drives the data window and the vehicle window against
// the reference server. Each modal handler is set up before the call or click that opens its
// window, because that call returns only once the window is closed. The handlers work the window
// as a user would and keep what they see in local variables, which are compared afterwards
// together with what the server holds. This VIN is shared by the tests that open the data window
// or save without it.
const QString kugaVin = QStringLiteral("WF0AXXWPMAKA12345");

TEST(EdataNumbers, TheRegistersTextsGiveNumbers)
{
    const struct
    {
        const char *text;
        int decimals;
        // The part before the slash counts, and the part after it steps in when the first is
        // missing or zero: "0/7" gives 7, "110/5800" gives 110. The result is rounded to the
        // decimals asked for, so 5.64 with one decimal gives 5.6. Text that is no number gives 0,
        // and so does "5,6" with its comma.
        double want;
    } cases[] = {{"5.6/6,1", 0, 6}, {"/6.1", 0, 6},   {"0/7", 0, 7},       {"abc", 0, 0},  {"", 0, 0},
                 {"1498", 0, 1498}, {"110/5800", 0, 110}, {"5.64", 1, 5.6}, {"5,6", 0, 0}, {" 12 / ", 0, 12}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ParseEdataNumber(QString::fromUtf8(c.text), c.decimals), c.want) << c.text;
}

class EdataCzTest : public VehicleWindowFixture
{
protected:
    // Needed by the tests that reach the register through the vehicle window, which insert it
    // before logging in; those calling ShowEdataCZ directly do without it.
    void install()
    {
        serverSql(QStringLiteral("insert into installed_interface (name, method) values ('CZ_eData_Interface', 'getCarDatas')"));
    }
    // Searches the rows the grid shows at the moment by their text, so a test does not depend on
    // their order; a code that the filter hides gives -1.
    static int rowOf(TedataCZ_frm *w, const QString &code)
    {
        const int column = w->db_items->ColumnByFieldName(QStringLiteral("name"))->Index();
        for (int r = 0; r < w->db_items->RowCount(); ++r)
            if (w->db_items->CellText(r, column) == code)
                return r;
        return -1;
    }
    static void tick(TedataCZ_frm *w, const QString &code)
    {
        const int row = rowOf(w, code);
        // A failed ASSERT leaves this helper only: the calling handler runs on and still closes
        // its window.
        ASSERT_GE(row, 0) << code.toStdString();
        const int column = w->db_items->ColumnByFieldName(QStringLiteral("flg"))->Index();
        ASSERT_TRUE(w->db_items->CanEditCell(row, column));
        w->db_items->setFocus();
        // The space key acts on the current cell, so the flag cell has to be made current before
        // it is pressed.
        w->db_items->setCurrentIndex(w->db_items->model()->index(row, column));
        QTest::keyClick(w->db_items, Qt::Key_Space);
    }
};

} // namespace

TEST_F(EdataCzTest, TickedValuesAreSavedAndTheWindowLoadsAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int usedRows = 0, allRows = 0;
    bool saveBefore = true, saveAfterTick = false, saveAfterSave = true;
    QColor replacedColour;
    OnModal<TedataCZ_frm> user([&](TedataCZ_frm *w) {
        usedRows = w->db_items->RowCount();
        // Unticking the filter brings the rows from 10 to 12; the second click below restores it
        // before anything is ticked.
        QTest::mouseClick(w->chk_only_used, Qt::LeftButton);
        allRows = w->db_items->RowCount();
        QTest::mouseClick(w->chk_only_used, Qt::LeftButton);
        saveBefore = w->btn_save->isEnabled();
        tick(w, QStringLiteral("mass"));
        tick(w, QStringLiteral("fuel_consumption_combined"));
        saveAfterTick = w->btn_save->isEnabled();
        // Starts white, so that red can only come from the drawing handler.
        QColor text, brush = Qt::white;
        // The handler is called directly for the value to be replaced in the ticked row, which
        // gives its colour without reading pixels from the screen.
        w->db_items->OnCustomDrawCell(rowOf(w, QStringLiteral("mass")),
                                      w->db_items->ColumnByFieldName(QStringLiteral("qiro_value"))->Index(), false, text,
                                      brush);
        replacedColour = brush;
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
        saveAfterSave = w->btn_save->isEnabled();
        w->reject();
    });
    const int result = ShowEdataCZ(kugaVin);
    ASSERT_TRUE(user.answered()) << errors.join(u'|').toStdString();
    EXPECT_EQ(usedRows, 10);
    EXPECT_EQ(allRows, 12);
    EXPECT_FALSE(saveBefore);
    EXPECT_TRUE(saveAfterTick);
    EXPECT_EQ(replacedColour, QColor(Qt::red));
    EXPECT_FALSE(saveAfterSave); // loaded again: nothing ticked
    EXPECT_EQ(result, 22); // the vehicle whose data was saved
    // The model was not ticked and has to stay as it was beside the two saved values.
    EXPECT_EQ(serverValue(QStringLiteral("select mass || '|' || fuel_consumption_combined || '|' || modell from car "
                                         "where car_id = 22")),
              QStringLiteral("1608|5.6|Kuga"));
    // The newest check row lists the ticked names in upper case with a P in front: mass becomes
    // PMASS.
    EXPECT_EQ(serverValue(QStringLiteral("select saved_values from edatacz_check where car_id = %1 order by "
                                         "edatacz_check_id desc limit 1").arg(result)),
              QStringLiteral("PMASS,PFUEL_CONSUMPTION_COMBINED"));
}

// A save the server refuses is told as the server words it; the window stays with its
// ticks and its save button.
TEST_F(EdataCzTest, ARefusedSaveIsToldAndTheTicksStay)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Read before the attempt, so the comparison at the end needs no fixed figures.
    const QString before =
        serverValue(QStringLiteral("select mass || '|' || fuel_consumption_combined from car where car_id = 22"));
    bool open = false, saveAgain = false;
    QStringList told;
    OnModal<TedataCZ_frm> user([&](TedataCZ_frm *w) {
        tick(w, QStringLiteral("mass"));
        // Set up after the tick and right before the save, and bound to setCarDatas, so that the
        // save is the call that fails.
        server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20900: A jármű adatai zárolva"), -20900,
                           QStringLiteral("setCarDatas"));
        // Messages shown earlier are cut off by this count, leaving those of the save alone.
        const qsizetype shown = dialogs.messages().size();
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
        told = dialogs.messages().mid(shown);
        open = w->isVisible();
        saveAgain = w->btn_save->isEnabled();
        w->reject();
    });
    const int result = ShowEdataCZ(kugaVin);
    ASSERT_TRUE(user.answered()) << errors.join(u'|').toStdString();
    // The ORA-20900 prefix is not shown to the user, only the text behind it.
    EXPECT_EQ(told, QStringList{QStringLiteral("A jármű adatai zárolva")}) << errors.join(u'|').toStdString();
    EXPECT_TRUE(open);
    EXPECT_TRUE(saveAgain);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select mass || '|' || fuel_consumption_combined from car where car_id = 22")),
              before);
}

TEST_F(EdataCzTest, ASilentSaveWithNothingTickedAndAShortVinSaveNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(SaveEdataCZSilently(kugaVin), 0);
    // A VIN of six characters gives -1, which keeps it apart from the 0 of a save with nothing
    // ticked.
    EXPECT_EQ(SaveEdataCZSilently(QStringLiteral("WF0AXX")), -1);
    // Counts the whole table, so no check row may be there from elsewhere.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from edatacz_check")), QStringLiteral("0"));
}

TEST_F(EdataCzTest, TheRegisterIsAskedOverHttpWhenItsAddressIsSet)
{
    qiro::test::ScriptedPeer registerStandIn;
    // The answer has to be queued before the window opens, since opening it sends the request.
    registerStandIn.enqueue(qiro::test::ScriptedPeer::raw(R"({"make":"FORD","mass":"1590","colour":"MODRÁ"})"));
    serverSql(QStringLiteral("update system_params set str_value = '%1cz/' where code = 'edatacz_register_url'")
                  .arg(registerStandIn.url()));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList values;
    OnModal<TedataCZ_frm> user([&](TedataCZ_frm *w) {
        for (const QVariantMap &row : w->Rows())
            values << row.value(QStringLiteral("name")).toString() + u'=' + row.value(QStringLiteral("value")).toString();
        w->reject();
    });
    EXPECT_EQ(ShowEdataCZ(kugaVin), 0);
    ASSERT_TRUE(user.answered()) << errors.join(u'|').toStdString();
    // Sorted because the order of the rows is not part of what is checked.
    values.sort();
    EXPECT_EQ(values, (QStringList{QStringLiteral("colour=MODRÁ"), QStringLiteral("make=FORD"), QStringLiteral("mass=1590")}));
    // Has to hold before first() is used below, which needs a non-empty list.
    ASSERT_EQ(registerStandIn.requestCount(), 1);
    // The VIN is appended to the configured address, whose path is /cz/.
    EXPECT_EQ(registerStandIn.requests().first().path, QByteArray("/cz/") + kugaVin.toLatin1());
}

TEST_F(EdataCzTest, TheVehicleWindowTakesTickedValuesIntoTheEditedRecord)
{
    install();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The total starts at -1, so the 0 expected below proves that the field was read.
    double mass = 0, massTotal = -1, fuel = 0;
    QColor massColour, totalColour;
    bool buttonShown = false;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("AAKK-452"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        buttonShown = !w->btn_edata->isHidden();
        OnModal<TedataCZ_frm> chooser([&](TedataCZ_frm *c) {
            // Opened from the vehicle window, the chooser offers no save of its own: closing it
            // hands the ticked values to the record being edited.
            EXPECT_TRUE(c->btn_save->isHidden());
            tick(c, QStringLiteral("mass"));
            tick(c, QStringLiteral("fuel_consumption_combined"));
            QTest::mouseClick(c->btn_close, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_edata, Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
        auto *massEdit = static_cast<QDoubleSpinBox *>(w->Field(QStringLiteral("cueMASS")));
        auto *totalEdit = static_cast<QDoubleSpinBox *>(w->Field(QStringLiteral("cueMASS_TOTAL")));
        mass = massEdit->value();
        massTotal = totalEdit->value();
        fuel = static_cast<QDoubleSpinBox *>(w->Field(QStringLiteral("cueFUEL_CONSUMPTION_COMBINED")))->value();
        massColour = massEdit->palette().color(QPalette::Base);
        totalColour = totalEdit->palette().color(QPalette::Base);
    }));
    EXPECT_TRUE(buttonShown);
    EXPECT_EQ(mass, 1608);
    // The field holds the whole number 6, whereas the data window's own save above writes 5.6.
    EXPECT_EQ(fuel, 6);
    // The total mass was not ticked, so it gets neither a value nor the lime colour.
    EXPECT_EQ(massTotal, 0);
    EXPECT_EQ(massColour, QColor(0x00, 0xFF, 0x00));
    EXPECT_NE(totalColour, QColor(0x00, 0xFF, 0x00));
}

// The register's lime marks belong to the vehicle they were taken for: moving to another row
// of the result gives the fields their normal colour again.
TEST_F(EdataCzTest, TheMarksOfTakenValuesGoWithAnotherVehicle)
{
    install();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QColor marked, afterMove;
    ASSERT_TRUE(openRegister([&](TfrmVHC *w) {
        search(w, QStringLiteral("AAKK-452"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        OnModal<TedataCZ_frm> chooser([&](TedataCZ_frm *c) {
            tick(c, QStringLiteral("mass"));
            QTest::mouseClick(c->btn_close, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_edata, Qt::LeftButton);
        // The same field widget serves the next vehicle too, so this pointer is used again after
        // the move.
        auto *massEdit = static_cast<QDoubleSpinBox *>(w->Field(QStringLiteral("cueMASS")));
        marked = massEdit->palette().color(QPalette::Base);
        // The change is discarded; another vehicle is looked at.
        dialogs.setDefaultAnswer(mrNo);
        // Cancelling is answered with the default No set just above, which has to be in place
        // before the click.
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        search(w, QStringLiteral("NFR-311"));
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        afterMove = massEdit->palette().color(QPalette::Base);
    }));
    // Without this check the test would also pass if the field had never been marked.
    EXPECT_EQ(marked, QColor(0x00, 0xFF, 0x00));
    EXPECT_NE(afterMove, QColor(0x00, 0xFF, 0x00));
}
