// The ISDOC import: hostile and broken files refused before anything reaches the
// server, packages unpacked inside their folder, and a Czech e-invoice imported through
// the window against the reference server's Isdoc interface with its file attached.

#include "attachmenttestsupport.h"

#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "masterdata/attachments/isdocimport.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QDir>
#include <QListWidget>
#include <QScopeGuard>
#include <QTextEdit>

#include <zip.h>

using namespace registertest;

namespace {

// Builds a small invoice with the number in %1 and the supplier's id in %2, which is used twice:
// alone and after CZ as the tax number. Both go in through one arg() call, so a percent sign in
// the first value is not taken for a placeholder. The date, the payment code 42 and the supplier's
// name are matched by checks further down, so a change here must be followed there. The bytes are
// UTF-8, as the header declares.
QByteArray isdocInvoice(const QString &number, const QString &supplierIco)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Invoice xmlns=\"http://isdoc.cz/namespace/2013\" version=\"6.0.1\">"
               "<DocumentType>1</DocumentType><ID>%1</ID><UUID>0F1E2D3C-0000-4000-8000-000000000001</UUID>"
               "<IssueDate>2026-12-01</IssueDate><TaxPointDate>2026-12-01</TaxPointDate>"
               "<VATApplicable>true</VATApplicable>"
               "<AccountingSupplierParty><Party><PartyIdentification><ID>%2</ID></PartyIdentification>"
               "<PartyName><Name>Autodíly Brno s.r.o.</Name></PartyName>"
               "<PostalAddress><StreetName>Křenová</StreetName><BuildingNumber>12</BuildingNumber>"
               "<CityName>Brno</CityName><PostalZone>60200</PostalZone></PostalAddress>"
               "<PartyTaxScheme><CompanyID>CZ%2</CompanyID></PartyTaxScheme></Party></AccountingSupplierParty>"
               "<AccountingCustomerParty><Party><PartyIdentification><ID>01-09-123456</ID></PartyIdentification>"
               "<PartyName><Name>Demo Autóház Kft.</Name></PartyName></Party></AccountingCustomerParty>"
               "<PaymentMeans><Payment><PaymentMeansCode>42</PaymentMeansCode></Payment></PaymentMeans>"
               "<LegalMonetaryTotal><PayableAmount>12100.00</PayableAmount></LegalMonetaryTotal>"
               "</Invoice>")
        .arg(number, supplierIco)
        .toUtf8();
}

// Adds the building of zip packages to the attachment fixture, whose work folder takes the files.
// A package can carry entry names that no ordinary archiver would write, which the test of the
// unpacking needs.
class IsdocImportTest : public attachmenttest::AttachmentsTest
{
protected:
    // A package of the entries given (name, bytes).
    QString package(const QString &name, const QList<QPair<QByteArray, QByteArray>> &entries)
    {
        const QString path = work.filePath(name);
        int error = 0;
        // ZIP_TRUNCATE starts from an empty archive even if a file of that name is there.
        zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_TRUE(zip);
        for (const auto &[entry, bytes] : entries) {
            // libzip does not copy a buffer source and reads it when the archive is closed. The
            // bytes are therefore copied to the heap, where they stay put while the loop goes on.
            auto *copy = new QByteArray(bytes);
            // The last argument, 0, leaves the buffer's memory to the caller, so libzip does not
            // free what m_buffers owns.
            zip_source_t *source = zip_source_buffer(zip, copy->constData(), zip_uint64_t(copy->size()), 0);
            zip_file_add(zip, entry.constData(), source, ZIP_FL_OVERWRITE);
            m_buffers.emplace_back(copy);
        }
        // The entries are written here, so all the buffers must still be alive at this point.
        EXPECT_EQ(zip_close(zip), 0);
        return path;
    }

private:
    // Keeps the entries' bytes until the fixture is destroyed, well after zip_close. The vector
    // may move its pointers as it grows, but the arrays they point to stay where they are.
    std::vector<std::unique_ptr<QByteArray>> m_buffers;
};

// Reads one good and five bad documents through the same call. The accepted one is there so that a
// reader refusing everything would fail as well.
TEST_F(IsdocImportTest, BrokenAndHostileFilesAreRefusedWithAReason)
{
    // One byte over the limit, made by resizing, so nothing has to be written. The inner block
    // closes the file before it is read.
    const QString big = work.filePath(QStringLiteral("nagy.isdoc"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(IsdocMaxFileSize + 1));
    }
    const struct
    {
        const char *what;
        QString path;
        bool accepted;
        // A fragment of the expected message, not the whole, so the wording around it may change.
        // It is empty for the accepted case.
        const char *reason;
    } cases[] = {
        {"valid", writeFile(QStringLiteral("ok.isdoc"), isdocInvoice(QStringLiteral("FV-1"), QStringLiteral("1"))), true,
         ""},
        {"not well formed", writeFile(QStringLiteral("rossz.xml"), "<Invoice><ID>1</Invoice>"), false, "XML"},
        {"entities", writeFile(QStringLiteral("bomba.xml"),
                               "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaa\"><!ENTITY b "
                               "\"&a;&a;&a;&a;&a;&a;&a;\">]><Invoice><ID>&b;</ID></Invoice>"),
         false, "entit"},
        {"external entity", writeFile(QStringLiteral("kulso.xml"),
                                      "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM "
                                      "\"file:///etc/passwd\">]><Invoice>&e;</Invoice>"),
         false, "entit"},
        {"too large", big, false, "túl nagy"},
        {"missing", work.filePath(QStringLiteral("nincs.isdoc")), false, "nem található"},
    };
    for (const auto &c : cases) {
        // Fresh strings for each case, so neither text nor reason can be left over from the one
        // before.
        QString xml, error;
        // The entity case would expand to no more than 7 times 8, or 56, characters, and is still
        // refused with the reason about entities: declaring them is enough, whatever their size.
        EXPECT_EQ(ReadIsdocDocument(c.path, xml, error), c.accepted) << c.what;
        if (c.accepted)
            EXPECT_TRUE(xml.contains(QStringLiteral("Autodíly Brno"))) << c.what;
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.what << ": " << error.toStdString();
    }
}

// The package mixes a manifest, the invoice, a name that climbs out of the folder and a file in a
// subfolder. The unpacking has to bring all four into one flat folder.
TEST_F(IsdocImportTest, APackageIsUnpackedInsideItsFolder)
{
    const QString pkg = package(QStringLiteral("doklad.isdocx"),
                                {{"manifest.xml", "<manifest><maindocument filename=\"faktura.isdoc\"/></manifest>"},
                                 {"faktura.isdoc", "<Invoice/>"},
                                 {"../../kivul.txt", "ki"},
                                 {"priloha/scan.pdf", "%PDF"}});
    QDir folder(work.filePath(QStringLiteral("ki")));
    // Creates the target folder itself, since QDir does not do so on construction.
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    QStringList written;
    QString error;
    ASSERT_TRUE(UnpackIsdocPackage(pkg, folder.path(), written, error)) << error.toStdString();
    QStringList names;
    for (const QString &path : written) {
        // Every written file must lie directly in the folder, so just the last part of an entry's
        // name is used: ../../kivul.txt becomes kivul.txt, and priloha/scan.pdf becomes scan.pdf.
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder.absolutePath());
        names << QFileInfo(path).fileName();
    }
    // Sorted, so the order of the entries in the package does not count.
    names.sort();
    EXPECT_EQ(names, (QStringList{"faktura.isdoc", "kivul.txt", "manifest.xml", "scan.pdf"}));
    EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("kivul.txt"))));
    // A file that is no zip archive gives false, not an empty result reported as success.
    EXPECT_FALSE(UnpackIsdocPackage(writeFile(QStringLiteral("nem.isdocx"), "nem zip"), folder.path(), written, error));
}

// The choices the document does not carry are marked required; the attachment type only
// while an attachment is checked. Start names the first empty one and takes the user to it.
TEST_F(IsdocImportTest, TheChoicesTheDocumentLacksAreMarkedAndStartTakesTheUserToTheFirstEmpty)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The supplier's id is not known to the server, so the supplier field stays empty and is the
    // first one Start complains about.
    const QString pkg = package(
        QStringLiteral("FV-2026-0901.isdocx"),
        {{"manifest.xml", "<manifest><maindocument filename=\"FV-2026-0901.isdoc\"/></manifest>"},
         {"FV-2026-0901.isdoc", isdocInvoice(QStringLiteral("FV-2026-0901"), QStringLiteral("26955501"))},
         {"dodaci-list.pdf", "%PDF dodací list"}});
    // The object names of the fields that must carry the mark as soon as the window opens, before
    // a file is chosen.
    const char *const alwaysRequired[] = {"ce_customer", "dbc_prefix", "dbc_book", "dbc_costcover",
                                          "dbc_paytype", "de_perform_d", "de_vat_date"};
    QStringList required, notRequired;
    // Both start with the opposite of what is expected, so they have to be set by the handler.
    bool typeRequiredWithAttachment = false, typeRequiredWithout = true;
    QStringList refusals;
    QList<QWidget *> focused, expectedFocus;
    // Starts at -1 because 0 is the expected result, meaning that no invoice was made.
    int invoiceId = -1;
    OnModal<Timport_isdoc_frm> window([&](Timport_isdoc_frm *w) {
        // A widget without any mark counts as not required, the same as one whose mark is switched
        // off.
        const auto marked = [w](const char *name) {
            const TZCustomRequiredField *mark = GetRequiredField(w->findChild<QWidget *>(QLatin1String(name)));
            return mark && mark->Required();
        };
        for (const char *name : alwaysRequired)
            if (marked(name))
                required << QLatin1String(name);
        // No package is loaded yet, so there is no checked attachment and its type is still
        // optional here.
        for (const char *name : {"e_description", "dbc_attachment_type"})
            if (!marked(name))
                notRequired << QLatin1String(name);
        // Setting the path is enough to load the package; the attachments are listed when the call
        // returns.
        w->Edit7->setText(pkg);
        // Without an entry in the list the loop below would uncheck nothing and prove nothing.
        ASSERT_GT(w->e_attachments->count(), 0);
        typeRequiredWithAttachment = marked("dbc_attachment_type");
        // Unchecking every attachment must take the mark off the attachment type again. It also
        // keeps the type from being asked for in the two attempts below.
        for (int i = 0; i < w->e_attachments->count(); ++i)
            w->e_attachments->item(i)->setCheckState(Qt::Unchecked);
        typeRequiredWithout = marked("dbc_attachment_type");
        // An unknown supplier first, then (the partner made) the prefix left empty.
        QTest::mouseClick(w->button1, Qt::LeftButton);
        // value() gives an empty text when no message was shown, so a missing refusal ends in a
        // failed check and not in an access outside the list.
        refusals << dialogs.messages().value(dialogs.messages().size() - 1);
        focused << w->focusWidget();
        expectedFocus << w->ce_customer;
        // Making the partner from the document fills the supplier, so the next attempt gets past
        // it.
        QTest::mouseClick(w->bt_new_cus, Qt::LeftButton);
        // Book and cost cover are filled by hand, which leaves the prefix as the first empty
        // field.
        w->dbc_book->setCurrentIndex(1);
        w->dbc_costcover->setCurrentIndex(1);
        QTest::mouseClick(w->button1, Qt::LeftButton);
        refusals << dialogs.messages().value(dialogs.messages().size() - 1);
        focused << w->focusWidget();
        expectedFocus << w->dbc_prefix;
        invoiceId = w->InvoiceId();
        w->reject();
    });
    // Opened without a path, unlike the import below, so the marks can be read before a document
    // is loaded.
    ImportIsdocFile(nullptr, 0, QString(), false);
    ASSERT_TRUE(window.answered());
    // The names were collected from the list itself, so equal counts mean that each of them was
    // marked.
    EXPECT_EQ(required.size(), int(std::size(alwaysRequired))) << required.join(u' ').toStdString();
    EXPECT_EQ(notRequired, (QStringList{"e_description", "dbc_attachment_type"}));
    EXPECT_TRUE(typeRequiredWithAttachment);
    EXPECT_FALSE(typeRequiredWithout);
    ASSERT_EQ(refusals.size(), 2);
    // The caption of the missing field stands on the last line of the message. It is looked up in
    // the same way as the window's texts, so the check holds in any language.
    EXPECT_TRUE(refusals.at(0).endsWith(u'\n' + GetLangText(1002029, QStringLiteral("Supplier")))) << refusals.at(0).toStdString();
    EXPECT_TRUE(refusals.at(1).endsWith(u'\n' + GetLangText(1000576, QStringLiteral("Prefix")))) << refusals.at(1).toStdString();
    // Compared as addresses. The window is already closed, so the widgets behind these pointers
    // must not be used here.
    EXPECT_EQ(focused, expectedFocus);
    // Neither attempt got as far as making an invoice.
    EXPECT_EQ(invoiceId, 0);
}

// Follows one document through the whole path: loading, making the supplier, the register check,
// the import with its attachments and the hand-over for editing. The second half loads the same
// document again, which needs the invoice and the supplier left by the first, so the two halves
// cannot be swapped or run apart.
TEST_F(IsdocImportTest, AnInvoiceIsImportedAndItsPackageAttached)
{
    // The administrator may write received invoices (invoice type 3).
    serverSql(QStringLiteral("insert or replace into zsm_record_right values (1, 'INV_TYPE', 3, 'y')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString pkg = package(
        QStringLiteral("FV-2026-0815.isdocx"),
        {{"manifest.xml", "<manifest><maindocument filename=\"FV-2026-0815.isdoc\"/></manifest>"},
         {"FV-2026-0815.isdoc", isdocInvoice(QStringLiteral("FV-2026-0815"), QStringLiteral("26912345"))},
         {"dodaci-list.pdf", "%PDF dodací list"}});
    QStringList firstLog, finalLog, registerLog;
    bool newPartnerOffered = false, registerCheckOffered = false;
    int invoiceId = 0;
    // The register check and the received-invoice window belong to later areas; the window
    // hands the partner and the invoice to them.
    QVariantList registerChecked, invoiceOpened;
    // Registered under the name the window calls, before the window is opened. Returning true
    // reports the call as dealt with, and the arguments are kept for the checks.
    TModuleOpeners::Register(QStringLiteral("CheckCusOnlineRegister"), [&](QWidget *, const QVariantList &args) {
        registerChecked = args;
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("OpenSupplierInvoice"), [&](QWidget *, const QVariantList &args) {
        invoiceOpened = args;
        return true;
    });
    // The openers hold references to local variables of this test, so they must be gone before
    // those are, on an early return too.
    const auto unregister = qScopeGuard([] {
        TModuleOpeners::Unregister(QStringLiteral("CheckCusOnlineRegister"));
        TModuleOpeners::Unregister(QStringLiteral("OpenSupplierInvoice"));
    });
    int createdSupplier = 0;
    OnModal<Timport_isdoc_frm> window([&](Timport_isdoc_frm *w) {
        w->Edit7->setText(pkg);
        // Read straight after loading, before later steps add lines of their own.
        firstLog = w->LogLines();
        // An unknown supplier: the partner is made from the document.
        newPartnerOffered = !w->bt_new_cus->isHidden();
        QTest::mouseClick(w->bt_new_cus, Qt::LeftButton);
        // Taken after the click, when the new partner has its id. The register check must be
        // handed this same id.
        createdSupplier = w->SupplierId();
        registerCheckOffered = !w->img_ares->isHidden();
        QTest::mouseClick(w->img_ares, Qt::LeftButton);
        registerLog = w->LogLines();
        // A click would switch the box off if it were already on, so it is clicked just when
        // needed.
        if (!w->chk_edit->isChecked())
            QTest::mouseClick(w->chk_edit, Qt::LeftButton);
        // Prefix, book and attachment type are found by their stored values, so the order of the
        // lists may change. The cost cover can be any, so its position will do.
        w->dbc_prefix->setCurrentIndex(w->dbc_prefix->findData(QStringLiteral("BSZ")));
        w->dbc_book->setCurrentIndex(w->dbc_book->findData(4));
        w->dbc_costcover->setCurrentIndex(1);
        w->dbc_attachment_type->setCurrentIndex(w->dbc_attachment_type->findData(2));
        QTest::keyClicks(w->e_description, QStringLiteral("Brzdove desticky"));
        // The first click does the import. The log and the invoice id are read before the second
        // click, which may close the window.
        QTest::mouseClick(w->button1, Qt::LeftButton);
        finalLog = w->LogLines();
        invoiceId = w->InvoiceId();
        QTest::mouseClick(w->button1, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    // The invoice takes the prefix's next serial of the document's year, after any the
    // demo holds already.
    const int serial = serverValue(QStringLiteral("select coalesce(max(inv_serial), 0) + 1 from invoice where prefix = "
                                                  "'BSZ' and inv_year = 2026"))
                           .toInt();
    // The handler runs inside this call and sets invoiceId. The comparison still sees the new
    // value, because GoogleTest takes its operands by reference. The serial above is read earlier
    // for a reason as well: after the import the new invoice would count in the maximum.
    EXPECT_EQ(ImportIsdocFile(nullptr, 0, pkg, false), invoiceId);
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(newPartnerOffered);
    EXPECT_TRUE(firstLog.contains(QStringLiteral("Dodavatel    : Autodíly Brno s.r.o.( IČ: 26912345 )")))
        << firstLog.join(u'\n').toStdString();
    // The payment code 42 of the document is turned into one of the program's payment methods, and
    // the log says which.
    EXPECT_TRUE(firstLog.contains(QStringLiteral("--> Pro kód způsobu platby 42 byl nastaven platební způsob "
                                                 "Átutalás 30 nap")))
        << firstLog.join(u'\n').toStdString();
    // An ASSERT, since the queries below look for this id. On failure the log and the messages
    // tell why the import stopped.
    ASSERT_GT(invoiceId, 0) << finalLog.join(u'\n').toStdString() << dialogs.messages().join(u'|').toStdString();
    // The serial is padded to six digits: with no earlier invoice of that year it is 1 and the
    // number reads BSZ-2026/000001. The supplier's number, its id and the date come from the
    // document, while prefix and book are those chosen in the window.
    EXPECT_EQ(serverValue(QStringLiteral("select i.filing_prefix || '|' || i.sup_inv_number || '|' || c.ksh_ico || '|' || "
                                         "i.book_id || '|' || substr(i.perform_date, 1, 10) from invoice i, customer c "
                                         "where c.cus_id = i.cus_id and i.inv_id = %1")
                              .arg(invoiceId)),
              QStringLiteral("BSZ-2026/%1|FV-2026-0815|26912345|4|2026-12-01").arg(serial, 6, 10, QLatin1Char('0')));
    // The document and the delivery note are attachments of the invoice; the manifest is not.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(attachment_name, ',') from (select attachment_name from "
                                         "attachment where inv_id = %1 order by attachment_name)")
                              .arg(invoiceId)),
              QStringLiteral("FV-2026-0815.isdoc,dodaci-list.pdf"));
    // Two pieces: the invoice document and the delivery note.
    EXPECT_TRUE(finalLog.contains(QStringLiteral("--> Přílohy faktury úspěšně uloženy -  2 ks")));
    // The new partner was checked against the business register, and the imported invoice
    // opened for editing.
    EXPECT_TRUE(registerCheckOffered);
    EXPECT_GT(createdSupplier, 0);
    EXPECT_EQ(registerChecked, QVariantList{createdSupplier});
    EXPECT_TRUE(registerLog.contains(QStringLiteral("--> Údaje partnera souhlasí s údaji v ARESu")))
        << registerLog.join(u'\n').toStdString();
    // The second argument, true, goes with the ticked editing box.
    EXPECT_EQ(invoiceOpened, (QVariantList{invoiceId, true}));
    // The same document again is refused by the server, and nothing is written.
    // The supplier is known now: its history offers the imported invoice, drawn as a list of
    // fixed columns, and the chosen row fills only what is still empty.
    QList<int> widths;
    QList<bool> hidden, centred;
    QString hiddenBook, chosenFont, description;
    QColor rowColour;
    // Opposite starting values again: the button must be found disabled before a row is chosen and
    // enabled after it.
    bool okBefore = true, okAfter = false;
    QVariant prefixAfter;
    OnModal<Timport_isdoc_frm> again([&](Timport_isdoc_frm *w) {
        w->Edit7->setText(pkg);
        firstLog = w->LogLines();
        // Picks a position that does not hold book 4, the book of the earlier invoice: 2 if book 4
        // is at 1, otherwise 1. Only then can the check below tell a kept choice from one
        // overwritten by the history.
        const int otherBook = w->dbc_book->findData(4) == 1 ? 2 : 1;
        w->dbc_book->setCurrentIndex(otherBook);
        // A wide span, set before the history is opened, so that the earlier invoice falls inside
        // it.
        w->history_years->setValue(99);
        // The history is a plain dialog without a type of its own to wait for, so a timer looks
        // for it. The timer goes on firing while the dialog is modal.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Until the wanted dialog is on top, each tick returns and the next one looks again.
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String("ChooseSupplierHistoryItem"))
                return;
            // Stopped before anything is clicked, so that the steps below are not started a second
            // time by another tick.
            poll.stop();
            auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("history"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QPushButton *ok = nullptr;
            // The button is recognised by its role and not by its caption, which depends on the
            // language.
            if (buttons)
                for (QAbstractButton *b : buttons->buttons())
                    if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                        ok = qobject_cast<QPushButton *>(b);
            // With something missing the dialog is rejected, so the click that opened it can
            // return. The lists stay empty and the checks at the end fail.
            if (!list || !ok || list->topLevelItemCount() == 0) {
                dialog->reject();
                return;
            }
            for (int c = 0; c < 8; ++c) {
                widths << list->columnWidth(c);
                hidden << list->isColumnHidden(c);
                centred << (list->headerItem()->textAlignment(c) == Qt::AlignCenter);
            }
            QTreeWidgetItem *row = list->topLevelItem(0);
            // Column 6 is hidden and carries the book of the earlier invoice, 4. Colour and button
            // state are read here too, while no row is chosen yet.
            hiddenBook = row->text(6);
            rowColour = row->foreground(0).color();
            okBefore = ok->isEnabled();
            // The rectangle is in the coordinates of the viewport, so the click has to go to the
            // viewport and not to the tree.
            const QRect rect = list->visualItemRect(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            okAfter = ok->isEnabled();
            // Read after the click: the chosen row turns from blue to bold red at 10 points, and
            // the bold flag is printed as 1.
            const QFont font = row->font(0);
            chosenFont = QStringLiteral("%1 %2 %3").arg(font.pointSize()).arg(font.bold()).arg(row->foreground(0).color().name());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        // Started before the button is clicked, because that click does not return until the
        // history is closed.
        poll.start(20);
        w->e_description->ClickButton();
        // The description and the prefix were empty and are filled from the chosen row, whereas
        // the book set beforehand must be kept.
        description = w->e_description->text();
        prefixAfter = w->dbc_prefix->currentData();
        EXPECT_EQ(w->dbc_book->currentIndex(), otherBook);
        w->reject();
    });
    ImportIsdocFile(nullptr, 0, pkg, false);
    // The repeated number is noticed on loading, as the log was read before any other step.
    EXPECT_TRUE(firstLog.contains(QStringLiteral("--> Faktura FV-2026-0815 tohoto dodavatele již byla importována")))
        << firstLog.join(u'\n').toStdString();
    // Just the six visible columns are compared, as the last two are hidden and their width says
    // nothing.
    EXPECT_EQ(widths.mid(0, 6), (QList<int>{40, 100, 160, 200, 100, 100}));
    EXPECT_EQ(hidden, (QList<bool>{false, false, false, false, false, false, true, true}));
    EXPECT_EQ(centred.mid(0, 6), (QList<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(hiddenBook, QStringLiteral("4"));
    EXPECT_EQ(rowColour, QColor(Qt::blue));
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(chosenFont, QStringLiteral("10 1 #ff0000"));
    EXPECT_EQ(description, QStringLiteral("Brzdove desticky"));
    EXPECT_EQ(prefixAfter, QVariant(QStringLiteral("BSZ")));
}

} // namespace
