// GO XML files and imports against the reference server: the export file's name, text and
// remembered folder, a missing configuration, an order imported from an uploaded file,
// the order numbers an import lists, and an empty status list; and the GO menu the vehicle
// screens get through their slot.

#include "gofixture.h"

#include "base/jsondoc.h"
#include "interfaces/mercedes_go/goxml.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/ncarordernumber.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest/QTest>
#include <QMenu>

namespace {

// Fixture for the cases below. A case queues an answer for the next file dialog, then calls the
// export or import, which returns only once that dialog has been answered. The name the dialog
// offered is left in proposed for the checks that follow.
class GoXml : public gotest::GoSuite
{
protected:
    void TearDown() override
    {
        // Only ids from 100000 up are removed, so rows with lower ids stay in place for the next
        // case.
        serverSql(QStringLiteral("delete from mb_go_config where config_id >= 100000"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id >= 100000"));
        GoSuite::TearDown();
    }
    static QVariant doc(const QString &json)
    {
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. A text that
        // does not parse is reported, and the case goes on with whatever d holds.
        QVariant d;
        EXPECT_TRUE(JsonParseVar(json, d)) << json.toStdString();
        return d;
    }
    // Answers the next file dialog with the file; the name it proposed is kept.
    std::unique_ptr<choosertest::OnModal<QFileDialog>> answerFile(const QString &file)
    {
        // The file name is captured by value, since the dialog opens after this function has
        // returned. The caller has to keep the returned pointer until the dialog has been
        // answered.
        return std::make_unique<choosertest::OnModal<QFileDialog>>([this, file](QFileDialog *d) {
            // Read before the name is typed over; with no selection, value(0) gives an empty
            // string.
            proposed = d->selectedFiles().value(0);
            // The edit is found by the object name it has in Qt's own file dialog. A native dialog
            // has no such child, and the assertion would then leave only this lambda.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }
    QString exportDir()
    {
        return dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("mb_go_export_dir"), QString());
    }
    QString proposed;
};

TEST_F(GoXml, AnOffersConfigurationIsWrittenUnderItsProposedNameAndTheFolderRemembered)
{
    const QString file = temp.filePath(QStringLiteral("ajanlat.xml"));
    // Set up before the export call, because the dialog opens inside that call.
    auto dialog = answerFile(file);
    EXPECT_TRUE(ExportGoOfferXml(doc(QStringLiteral("{\"offer_number\":\"AJ-GO-41003\"}"))))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialog->answered());
    // Only the end is compared, as the folder in front of the name depends on what was remembered
    // before.
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/offer_AJ-GO-41003.xml"))) << proposed.toStdString();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("<configuration><baumuster>2462111</baumuster>")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("</configuration>\r\n"));
    // The text has to be UTF-8: é is the two bytes c3 a9 and ő is c5 91.
    EXPECT_TRUE(bytes.contains("Napf\xc3\xa9nytet\xc5\x91"));
    // What is remembered is the folder of the chosen file, not the path with its name.
    EXPECT_EQ(exportDir(), temp.path());
}

TEST_F(GoXml, AnOrderWithoutConfigurationIsNamedAndItsFolderNotRemembered)
{
    // Taken first, so the comparison at the end holds whatever folder is stored at the start.
    const QString before = exportDir();
    auto dialog = answerFile(temp.filePath(QStringLiteral("rendeles.xml")));
    EXPECT_FALSE(ExportGoOrderXml(doc(QStringLiteral("{\"order_number\":\"MB/NINCS/1\"}"))));
    // Each slash of the order number becomes an underscore, since a slash would read as a folder:
    // MB/NINCS/1 gives order_MB_NINCS_1.xml. That a name was proposed also shows that the dialog
    // came up although the order has no configuration.
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/order_MB_NINCS_1.xml"))) << proposed.toStdString();
    // The message keeps the number with its slashes; only the file name is changed.
    EXPECT_EQ(dialogs.messages(),
              QStringList({QStringLiteral("\"MB/NINCS/1\" bizonylathoz XML állomány nem található!")}));
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("rendeles.xml"))));
    EXPECT_EQ(exportDir(), before);
}

TEST_F(GoXml, AnOrderFileIsUploadedThenImportedAndItsNumbersListed)
{
    const QString file = temp.filePath(QStringLiteral("go_rendeles.xml"));
    {
        // The inner block closes the file, so its content is on disk before the import reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two configurations, each with its own factory order number, should give two orders from
        // one file.
        f.write("<orders><configuration><baumuster>1171111</baumuster><orderdetails><factoryorderno>0465900077"
                "</factoryorderno></orderdetails></configuration><configuration><baumuster>2051111</baumuster>"
                "<orderdetails><factoryorderno>0455900004</factoryorderno></orderdetails></configuration></orders>");
    }
    auto dialog = answerFile(file);
    // The created own order numbers are listed for the user.
    QStringList listed;
    // The import waits for this window. The list is copied while the window is open, and reject()
    // then closes it so the import can return.
    choosertest::OnModal<TncarOrderNumber> numbers([&](TncarOrderNumber *w) {
        listed = w->OrderNumbers();
        w->reject();
    });
    EXPECT_TRUE(ImportGoOrderFromFile(QVariant())) << programErrors.join(u'|').toStdString();
    // The server gives the own number, so it is looked up through the factory number written to
    // the file.
    const QString created = serverValue(QStringLiteral("select own_order_number from vehicle_order where "
                                                       "factory_order_number = '0465900077'"));
    EXPECT_TRUE(created.startsWith(QStringLiteral("GO-"))) << created.toStdString();
    ASSERT_TRUE(numbers.answered());
    EXPECT_EQ(listed.size(), 2) << listed.join(u',').toStdString();
    EXPECT_TRUE(listed.contains(created)) << listed.join(u',').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order where factory_order_number = "
                                         "'0455900004'")),
              QStringLiteral("1"));
    // The import folder has a key of its own, apart from the mb_go_export_dir that the exports
    // use.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("mb_go_import_dir"), QString()),
              temp.path());
    // The server took the file from its import folder under a name of its own.
    const QList<QJsonArray> imports = qiro::test::paramsOf(s_server->requests(), "MercedesGoInterface.import_order_from_file");
    ASSERT_EQ(imports.size(), 1);
    // The user's file name travels as full_file_name, while file_name repeats the first argument,
    // the name the import is to open.
    EXPECT_EQ(imports.at(0).at(1).toObject().value(QStringLiteral("full_file_name")).toString(),
              QStringLiteral("go_rendeles.xml"));
    EXPECT_EQ(imports.at(0).at(1).toObject().value(QStringLiteral("file_name")), imports.at(0).at(0));
}

TEST_F(GoXml, AFileThatCannotBeUploadedFailsAsTheImportsOwnServerCall)
{
    // The file goes between the dialog and the upload: the failure is the import's, named by its method.
    const struct
    {
        // Each server method is paired with the function that should name it in its message, so
        // one loop covers both imports.
        const char *method;
        bool (*import)(const QVariant &);
    } cases[] = {{"import_quotation_from_file", &ImportGoQuotationFromFile},
                 {"import_order_from_file", &ImportGoOrderFromFile}};
    for (const auto &c : cases) {
        const QString file = temp.filePath(QStringLiteral("eltunt.xml"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<configuration/>");
        }
        choosertest::OnModal<QFileDialog> dialog([file](QFileDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
            // Removed only after Return was sent. The file exists while the dialog looks at the
            // name and is gone when the import goes on to upload it.
            QFile::remove(file);
        });
        // Cleared in each round, because exactly one message is expected per import.
        dialogs.clear();
        s_server->requests(true);
        EXPECT_FALSE(c.import(QVariant())) << c.method;
        ASSERT_TRUE(dialog.answered()) << c.method;
        ASSERT_EQ(dialogs.messages().size(), 1) << c.method;
        EXPECT_TRUE(dialogs.messages().at(0).startsWith(
            QStringLiteral("Error while running \"MercedesGoInterface.%1\", interface unsuccessful!")
                .arg(QLatin1String(c.method))))
            << dialogs.messages().at(0).toStdString();
        // Neither import method reached the server, although the message is worded as a failure of
        // that call.
        EXPECT_TRUE(qiro::test::paramsOf(s_server->requests(), "MercedesGoInterface.import_order_from_file").isEmpty());
        EXPECT_TRUE(
            qiro::test::paramsOf(s_server->requests(), "MercedesGoInterface.import_quotation_from_file").isEmpty());
    }
}

TEST_F(GoXml, AServerWithoutTheInterfaceIsNamedAsTheInterfacesSettingFault)
{
    serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesGoInterface'"));
    auto dialog = answerFile(temp.filePath(QStringLiteral("ajanlat.xml")));
    EXPECT_FALSE(ExportGoOfferXml(doc(QStringLiteral("{\"offer_number\":\"AJ-GO-41003\"}"))));
    // Asserted first, since at(0) on an empty list would stop the program.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(
        QStringLiteral("Hibás / hiányos a(z) qiro-mercedes-go interface beállítása! Kérem értesítse az üzelemtető "
                       "céget!\n\n(EZClientDBError:UnknownInterface")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("ajanlat.xml"))));
}

TEST_F(GoXml, ASilentImportListsNothingButGivesTheLastNumber)
{
    QString last;
    // The XML comes inside the document as xml_out, so no file dialog is answered here. last is
    // filled by the call with the number of the order it made.
    EXPECT_TRUE(ImportGoOrder(doc(QStringLiteral("{\"xml_out\":\"<r><configuration><orderdetails><factoryorderno>"
                                                 "0455900005</factoryorderno></orderdetails></configuration></r>\"}")),
                              QVariant(), last, true, true));
    EXPECT_EQ(last, QStringLiteral("MB-2026-0002"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(GoXml, AnEmptyStatusListIsReportedWithoutAServerCall)
{
    QString last;
    EXPECT_FALSE(ImportGoOrderStatus(doc(QStringLiteral("[]")), QVariant(), last));
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("FIGYLEM! A megadott időszakban nincs a keresési "
                                                              "feltételeknek megfelelő találat!")}));
    // The refusal is decided from the empty array alone, before any method of the interface is
    // called.
    EXPECT_TRUE(goMethods().isEmpty());
}

TEST_F(GoXml, TheVehicleScreensMenuFollowsTheRowAndTheInterface)
{
    QMenu menu;
    TVehicleSalesServices::MercedesGoBuildMenu(&menu, doc(QStringLiteral("{\"offer_number\":\"AJ-GO-41003\"}")));
    QStringList names;
    for (QAction *a : menu.actions())
        names << a->objectName();
    // The document has an offer number and no order number, so the offer's export is offered and
    // the order's is not.
    EXPECT_TRUE(names.contains(QStringLiteral("mi_offer_create_export_xml")));
    EXPECT_FALSE(names.contains(QStringLiteral("mi_order_create_export_xml")));
    // The count covers every action of the menu, including separators if there are any.
    EXPECT_EQ(names.size(), 18) << names.join(u',').toStdString();
    EXPECT_EQ(menu.actions().at(4)->text(), QStringLiteral("Árajánlat készítés"));
    // Without the interface nothing is built.
    serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesGoInterface'"));
    // A new login comes between the delete and the second menu, so the session starts from the
    // changed table.
    login();
    // A second, empty menu, so that actions left from the first cannot hide a wrong result.
    QMenu none;
    TVehicleSalesServices::MercedesGoBuildMenu(&none, doc(QStringLiteral("{\"offer_number\":\"AJ-GO-41003\"}")));
    EXPECT_TRUE(none.actions().isEmpty());
}

} // namespace
