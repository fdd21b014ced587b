// The customer and user combo-edit handlers driven by keys, the simulated click, the
// two-list dialog helpers, the printer combo, the multi-day calendar and the serial
// port's error message.

#include "globaldatafixture.h"

#include "base/serialport.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zduallist.h"
#include "controls/zfileutil.h"
#include "controls/zmultidatecalendar.h"
#include "controls/zcaptionctrls.h"
#include "shell/logindialog.h"
#include "shell/neighbourservices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPrinterInfo>
#include <QIODevice>
#include <QSignalSpy>
#include <QTest>

namespace {

using shelltest::GlobalDataTest;

TEST_F(GlobalDataTest, CustomerAndUserEditsChooseThroughTheirButtons)
{
    Tdata_mod &dm = start();
    // What the chooser was called with; the text is copied here before the hook overwrites it.
    struct Asked
    {
        int id, mode;
        QString text;
    };
    QList<Asked> asked;
    // The chooser answers twice: the id is the return value, and the name goes back through the
    // text reference. The edit must take over both, the id as its custom value.
    TNeighbourServices::CustomerChooserHook() = [&](QWidget *, int id, QString &text, int mode) {
        asked.append({id, mode, text});
        text = QStringLiteral("Dunakanyar Flotta Kft.");
        return 2;
    };
    TZComboEdit customer;
    customer.SetCustomValue(0);
    QObject::connect(&customer, &TZCustomComboEdit::OnButtonClick, &dm,
                     [&] { dm._cmbeCustomerButtonClickEvent(&customer); });
    customer.show();
    QTest::keyClicks(&customer, QStringLiteral("duna"));
    // Alt+Down works as the edit's button, so this goes through the connected handler with the
    // typed text as the search text.
    QTest::keyClick(&customer, Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().text, QStringLiteral("duna"));
    EXPECT_EQ(asked.first().mode, 0);
    EXPECT_EQ(customer.text(), QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_EQ(customer.CustomValue().toInt(), 2);

    // The new-vehicle handler asks in mode 50 only in a new-vehicle installation.
    const struct
    {
        int systemType, mode;
    } types[] = {{4, 50}, {1, 0}};
    for (const auto &t : types) {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'")
                      .arg(t.systemType));
        // System parameters are cached in the module, so the changed row has no effect until the
        // cache is reloaded.
        dm.ReloadSysParamCache();
        dm._cmbeCustomerButtonClickEvent_fromNCAR(&customer);
        EXPECT_EQ(asked.last().mode, t.mode);
        // The id chosen through the first handler is still the edit's custom value and is passed
        // on as the current customer.
        EXPECT_EQ(asked.last().id, 2);
    }
    // The hook captures locals by reference and must not outlive them.
    TNeighbourServices::CustomerChooserHook() = {};

    QStringList searched;
    // Captured by reference, so changing it between the calls changes what the chooser returns.
    int answer = 0;
    TNeighbourServices::WorkerChooserHook() = [&](QWidget *, const QString &text, QString &name) {
        searched << text;
        // The name is filled in even when the answer is 0; the handler therefore has to go by the
        // returned id and not by the name.
        name = QStringLiteral("Kiss Anna");
        return answer;
    };
    TZComboEdit user;
    user.setText(QStringLiteral("kis"));
    dm._cmbeUserButtonClickEvent(&user);
    EXPECT_EQ(user.text(), QStringLiteral("kis")); // nothing chosen
    answer = 2;
    dm._cmbeUserButtonClickEvent(&user);
    // The second search starts from "kis" again because the first, with nothing chosen, left the
    // text alone.
    EXPECT_EQ(searched, (QStringList{QStringLiteral("kis"), QStringLiteral("kis")}));
    EXPECT_EQ(user.text(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(user.CustomValue().toInt(), 2);
    TNeighbourServices::WorkerChooserHook() = {};
}

TEST(WindowHelpersTest, SimulatedClickPressesThenReleases)
{
    TZButton button(QStringLiteral("OK"));
    button.resize(80, 24);
    button.show();
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // The button is only pressed when the call returns. The release, and with it the click, comes
    // later from the event loop, which the wait below runs for up to two seconds.
    Tdata_mod::SimulateButtonClick(&button);
    EXPECT_TRUE(button.isDown());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(clicks.wait(2000));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button.isDown());
}

TEST(WindowHelpersTest, TwoListDialogItems)
{
    TZDualListDialog dialog;
    // The "|" takes a place of its own in the numbering, so "Típus" is item 3.
    dialog.Language()->SetDefaultItems({QStringLiteral("Rendszám"), QStringLiteral("Alvázszám"),
                                        QStringLiteral("|"), QStringLiteral("Típus"),
                                        QStringLiteral("Motorszám")});
    dialog.DstItems = {QStringLiteral("Típus")};
    // The available list is all default items in their order, without the separator and without
    // those already chosen.
    Tdata_mod::FillDualListAvailable(&dialog);
    EXPECT_EQ(dialog.SrcItems, (QStringList{QStringLiteral("Rendszám"), QStringLiteral("Alvázszám"),
                                            QStringLiteral("Motorszám")}));

    QListWidget shown;
    // The second text begins with the first: replacing every occurrence would turn it into
    // "Modelljel".
    shown.addItems({QStringLiteral("Típus"), QStringLiteral("Típusjel")});
    Tdata_mod::RenameDualListItem(&dialog, &shown, 3, QStringLiteral("Modell"));
    EXPECT_EQ(dialog.Language()->GetStrings().Items().at(3), QStringLiteral("Modell"));
    EXPECT_EQ(dialog.DstItems, QStringList{QStringLiteral("Modell")});
    // Only the first occurrence in the list box's whole text changes.
    EXPECT_EQ(shown.item(0)->text(), QStringLiteral("Modell"));
    EXPECT_EQ(shown.item(1)->text(), QStringLiteral("Típusjel"));
    // The same text again changes nothing.
    Tdata_mod::RenameDualListItem(&dialog, &shown, 3, QStringLiteral("Modell"));
    EXPECT_EQ(shown.item(0)->text(), QStringLiteral("Modell"));
}

TEST(WindowHelpersTest, PrinterComboShowsTheInstalledPrinters)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("régi"));
    // A value no printer list is expected to produce, to show whether the call wrote to it.
    int index = 99;
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    EXPECT_EQ(Tdata_mod::FillPrinterCombo(&combo, index), !printers.isEmpty());
    if (printers.isEmpty()) {
        // Without printers the combo is left as it was.
        EXPECT_EQ(combo.count(), 1);
        EXPECT_EQ(index, 99);
    } else {
        EXPECT_EQ(combo.count(), printers.size());
        // Without a default printer among the names both sides are -1, and the combo then shows no
        // selection.
        EXPECT_EQ(index, printers.indexOf(QPrinterInfo::defaultPrinterName()));
        EXPECT_EQ(combo.currentIndex(), index);
    }
}

TEST(WindowHelpersTest, CalendarRunOfDays)
{
    TZMultiDateCalendar calendar;
    calendar.setSelectedDate(QDate(2024, 3, 5));
    calendar.show();
    // The arrow keys have to go to the item view inside the calendar, not to the calendar widget.
    auto *view = calendar.findChild<QAbstractItemView *>();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    // The fifth is the anchor and three steps right extend the run to the eighth.
    EXPECT_EQ(Tdata_mod::GetCalendarFirstDate(&calendar), QDate(2024, 3, 5));
    EXPECT_EQ(Tdata_mod::GetCalendarLastDate(&calendar), QDate(2024, 3, 8));
    // Backwards past the first day: the run is still given in order.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    // Five steps left from the eighth reach the third. The anchor stays on the fifth, so it is now
    // the last day of the run.
    EXPECT_EQ(Tdata_mod::GetCalendarFirstDate(&calendar), QDate(2024, 3, 3));
    EXPECT_EQ(Tdata_mod::GetCalendarLastDate(&calendar), QDate(2024, 3, 5));
    // Without Shift one day.
    QTest::keyClick(view, Qt::Key_Right);
    // The cursor stood on the third; a plain step right moves it to the fourth and gives up the
    // run.
    EXPECT_EQ(Tdata_mod::GetCalendarFirstDate(&calendar), QDate(2024, 3, 4));
    EXPECT_EQ(Tdata_mod::GetCalendarLastDate(&calendar), QDate(2024, 3, 4));
}

TEST_F(GlobalDataTest, SerialPortErrorsAreShown)
{
    Tdata_mod &dm = start();
    // The port comes from the serial-port module, loaded now.
    ISerialPort *port = dm.Tcom_1();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->BaudRate(), 2400);
    port->SetPortName(QStringLiteral("/nonexistent/ttyQiro"));
    // Opening a device that does not exist makes the port report an error, which the module turns
    // into the message checked below.
    EXPECT_FALSE(port->Device()->open(QIODevice::ReadOnly));
    EXPECT_NE(port->Error(), 0);
    ASSERT_FALSE(dialogs.texts.isEmpty());
    EXPECT_EQ(dialogs.texts.first(), QStringLiteral("Serial Port Read Error: ") + QString::number(port->Error()));
    // Asked again, the module returns the port it already has and does not load another.
    EXPECT_EQ(dm.Tcom_1(), port);
}

} // namespace

namespace {

TEST_F(GlobalDataTest, BrandWordsAndDownloadFolders)
{
    Tdata_mod &dm = start();
    dm.SetCurrentBrand(1, QStringLiteral("FORD"));
    // The match ignores case and accepts part of the name: "for" is found in "FORD".
    for (const char *word : {"FORD", "Ford", "for"})
        EXPECT_TRUE(dm.SessionBrandContains(QString::fromLatin1(word))) << word;
    EXPECT_FALSE(dm.SessionBrandContains(QStringLiteral("Mercedes")));
    EXPECT_EQ(dm.SystemBrandsContain(QStringLiteral("kia")),
              dm.SystemBrandsStr().toUpper().contains(QStringLiteral("KIA")));
    EXPECT_TRUE(dm.SystemBrandsStr().toUpper().contains(QStringLiteral("KIA")));

    // A cancelled folder choice downloads nothing and shows nothing.
    QStringList asked;
    QString chosen;
    // The replaced chooser is kept and put back at the end. This one returns whatever "chosen"
    // holds at the time, at first an empty text, which stands for a cancelled choice.
    const FolderChooser previous = SetFolderChooser([&](const QString &, const QString &title) {
        asked << title;
        return chosen;
    });
    EXPECT_TRUE(dm.DownloadServerFile(nullptr, QStringLiteral("bmp/nothing.bmp"), false, false).isEmpty());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // With a real folder the download goes on to the server, and the file missing there gives the
    // message; the returned path stays empty.
    chosen = QDir::tempPath();
    EXPECT_TRUE(dm.DownloadServerFile(nullptr, QStringLiteral("bmp/nothing.bmp"), false, false).isEmpty());
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("A(z) bmp/nothing.bmp file nem tallhat")});
    SetFolderChooser(previous);
}

} // namespace

namespace {

TEST_F(GlobalDataTest, InterfaceCallsShowTheWaitWindowUntilTheirEnd)
{
    Tdata_mod &dm = start();
    QStringList waiting;
    // Runs just before a message is answered, the one moment at which the wait window can be seen
    // from outside the call.
    dialogs.beforeAnswer = [&](const QString &) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *wait = qobject_cast<Tfrm_Connecting *>(w); wait && wait->isVisible())
                waiting << wait->Label2->text();
    };
    EXPECT_FALSE(dm.RunInterfaceCall(QStringLiteral("NoSuchInterface"), QStringLiteral("run"), QVariant()));
    // Emptied here because the callback refers to the local list.
    dialogs.beforeAnswer = {};
    // The failure was shown while the wait window was still up; afterwards it is gone.
    EXPECT_EQ(waiting, QStringList{QStringLiteral("Kérem várjon...")});
    // A hidden wait window may still exist among the top-level widgets, so visibility is what
    // counts.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfrm_Connecting *>(w) && w->isVisible());
}

} // namespace
