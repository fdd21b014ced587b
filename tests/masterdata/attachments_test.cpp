// Attachments: files packed into the central folder the reference server names, their
// rows written and counted on the server, opened and extracted again, deleted and
// restored; the refusals of missing files, hostile names and incomplete cards; the
// attachment types register with its system types.

#include "attachmenttestsupport.h"

#include "controls/zcaptionctrls.h"
#include "controls/zfileutil.h"
#include "masterdata/attachments/attachmentstore.h"
#include "masterdata/attachments/attachmenttypes.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace registertest;
using qiro::test::pressKey;

namespace {

using AttachmentsTest = attachmenttest::AttachmentsTest;

// The card is handed from step to step: packing gives it its GUID, file name and sizes, writing
// gives it its id, and the later steps read them back. The blocks therefore depend on their order.
TEST_F(AttachmentsTest, AFileMakesTheRoundTripThroughTheCentralFolderAndTheServer)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString central = AttachmentServerDir();
    // Everything below builds its paths on this folder, so the test stops here when it cannot be
    // used.
    ASSERT_TRUE(CheckAttachmentServerDir()) << central.toStdString();
    // One repeat is 17 bytes in UTF-8, as á takes two, so the file has 8500 bytes. The repetition
    // lets it compress well, which the size comparison further down relies on.
    const QByteArray bytes = QByteArray("%PDF-1.4 számla ").repeated(500);
    const QString source = writeFile(QStringLiteral("Számla 2026-0042.pdf"), bytes);

    TAttachmentCard card;
    card.typeId = 2;
    card.typeName = QStringLiteral("PDF dokumentum");
    card.dir = central;
    card.carId = 21;
    card.licPlateNum = QStringLiteral("KLM-421");
    card.memo = QStringLiteral("Szervizszámla");
    // The call takes the card by reference and fills in what follows from the file. The name kept
    // is the file's own, without the folder it came from.
    ASSERT_TRUE(PackAttachmentFile(nullptr, card, source));
    EXPECT_FALSE(card.guid.isEmpty());
    EXPECT_EQ(card.fileName, QStringLiteral("Számla 2026-0042.pdf"));
    EXPECT_EQ(card.oriSize, bytes.size());
    // The stored archive is named after the GUID and not after the file, so two files of the same
    // name can lie side by side in the central folder.
    const QString archive = central + u'/' + card.guid + QStringLiteral(".zip");
    EXPECT_EQ(card.zipSize, QFileInfo(archive).size());
    EXPECT_LT(card.zipSize, card.oriSize); // packed, not stored
    // No file whose name goes on after ".zip" may remain beside the archive. Hidden files are
    // asked for too, since a plain listing would pass over them.
    EXPECT_TRUE(QDir(central).entryList({QStringLiteral("*.zip.*")}, QDir::Files | QDir::Hidden).isEmpty());

    // Writing sets the card's id, which the query below and the delete and restore calls use to
    // find the row.
    ASSERT_TRUE(WriteAttachmentRecord(card));
    ASSERT_GT(card.id, 0);
    // The whole row is compared as one text. A null in the concatenation would make all of it
    // null, so the deletion mark goes through coalesce and shows as "-". The extension is that of
    // the archive, zip, while the name keeps its .pdf; the size is the unpacked 8500 and the last
    // number but one is the user logged in.
    EXPECT_EQ(serverValues(QStringLiteral("select attachment_guid || '|' || attachment_name || '|' || attachment_ext "
                                          "|| '|' || attachment_ori_size || '|' || car_id || '|' || modify_user_id || "
                                          "'|' || coalesce(deleted, '-') from attachment where attachment_id = %1")
                                          .arg(card.id)),
              QStringList{card.guid + QStringLiteral("|Számla 2026-0042.pdf|zip|") + QString::number(bytes.size())
                          + QStringLiteral("|21|1|-")});
    // A text of two blanks sets no condition, as the row is still counted. The same question for
    // vehicle 22 gives 0, so the vehicle key does narrow the count.
    EXPECT_EQ(GetAttachmentCount(QString(), QStringLiteral("  "), 0, QString(), QString(), 21, 0, 0, 0, 0), 1);
    EXPECT_EQ(GetAttachmentCount(QString(), QString(), 0, QString(), QString(), 22, 0, 0, 0, 0), 0);

    // Extracting matches the entry in any letter case and writes the row's name.
    const QString target = work.filePath(QStringLiteral("ki"));
    QDir().mkpath(target);
    // The name asked for differs from the entry in letter case only, and that includes á against
    // Á, so a comparison that folds just the ASCII letters would not find it.
    ASSERT_TRUE(ExtractAttachmentFile(nullptr, card.guid, card.dir, QStringLiteral("SZÁMLA 2026-0042.PDF"),
                                      QStringLiteral("zip"), target));
    EXPECT_EQ(readFile(target + QStringLiteral("/SZÁMLA 2026-0042.PDF")), bytes);
    // The description travels in the archive with CR LF lines.
    ASSERT_TRUE(ExtractAttachmentFile(nullptr, card.guid, card.dir, QStringLiteral("content.nfo"),
                                      QStringLiteral("zip"), target));
    const QString nfo = QString::fromUtf8(readFile(target + QStringLiteral("/content.nfo")));
    // The beginning is compared as one piece, which fixes the order of the keys, the line ends and
    // the empty line between the two sections. AttachmentDirecory is the key as it is written in
    // the archive.
    EXPECT_TRUE(nfo.startsWith(QStringLiteral("[AttachmentInfo]\r\nAttachmentType=PDF dokumentum\r\nAttachmentGUID=")
                               + card.guid + QStringLiteral("\r\nAttachmentMemo=Szervizszámla\r\nAttachmentDirecory=")
                               + central + QStringLiteral("\r\nAttachmentFileName=Számla 2026-0042.pdf\r\n"
                                                          "LicensePlateNumber=KLM-421\r\n\r\n[UserInfo]\r\n")))
        << nfo.toStdString();
    // The user's lines are looked up wherever they stand in the second section; the CR LF on both
    // sides makes sure that the whole line matches and not a part of a longer one.
    EXPECT_TRUE(nfo.contains(QStringLiteral("\r\nModifyUserLoginName=admin\r\n")));

    // Opening hands the unpacked file in the temporary folder to the desktop.
    OpenAttachmentFile(nullptr, card.guid, card.dir, card.fileName, QStringLiteral("zip"));
    // The fixture's URL opener collects the paths in opened and starts no program. The size is
    // asserted because first() must not be called on an empty list.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(readFile(opened.first()), bytes);
    EXPECT_EQ(QFileInfo(opened.first()).fileName(), card.fileName);
    // The archive's local copy goes once unpacked; the stored one stays.
    EXPECT_FALSE(QFileInfo::exists(QDir(QDir::tempPath()).filePath(card.guid + QStringLiteral(".zip"))));
    // The archive is needed again below, where packing replaces it under the same GUID.
    EXPECT_TRUE(QFileInfo::exists(archive));

    // Packing again under the card's GUID replaces the archive; the row keeps its id.
    const QString second = writeFile(QStringLiteral("javitott.pdf"), QByteArray("%PDF-1.4 javított"));
    // The call below may write to the card, so the GUID is copied first to have something to
    // compare with.
    const QString guid = card.guid;
    ASSERT_TRUE(PackAttachmentFile(nullptr, card, second));
    EXPECT_EQ(card.guid, guid);
    ASSERT_TRUE(WriteAttachmentRecord(card));
    // The count of 1 shows that the second write updated the row and added none; max() only serves
    // to put the name beside the count in a single row.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) || '|' || max(attachment_name) from attachment")),
              QStringList{QStringLiteral("1|javitott.pdf")});

    // Delete, then restore: each asks, each under the row's lock.
    dialogs.answerNext(mrYes);
    // The last argument chooses the direction: false marks the row as deleted, true takes the mark
    // away. The result is true only when the change was made.
    EXPECT_TRUE(DeleteOrRestoreAttachment(card.id, card.fileName, false));
    EXPECT_EQ(serverValues(QStringLiteral("select deleted from attachment")), QStringList{"y"});
    // The same question gave 1 before the deletion, so a row marked as deleted is left out of the
    // count.
    EXPECT_EQ(GetAttachmentCount(QString(), QString(), 0, QString(), QString(), 21, 0, 0, 0, 0), 0);
    // An answer of no makes the call return false. The same call is then repeated with yes, and
    // that one clears the mark.
    dialogs.answerNext(mrNo);
    EXPECT_FALSE(DeleteOrRestoreAttachment(card.id, card.fileName, true));
    dialogs.answerNext(mrYes);
    EXPECT_TRUE(DeleteOrRestoreAttachment(card.id, card.fileName, true));
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(deleted, '-') from attachment")), QStringList{"-"});
    // Three questions for three calls: the restore question stands twice because the attempt
    // answered with no asked it as well.
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"),
                                               QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"),
                                               QStringLiteral("Biztos, hogy visszavonja a rekord törlését?")}));
    // Each call has to give up its lock, the one answered with no included; a row left here would
    // keep the record locked.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});
}

// One good card is packed first, and each case then spoils a copy of it. The cases cannot
// influence one another, and a refusal can be put down to the one thing changed.
TEST_F(AttachmentsTest, BadFilesNamesAndCardsAreRefusedAndNothingIsLost)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString central = AttachmentServerDir();
    const QString good = writeFile(QStringLiteral("kep.jpg"), QByteArray("JFIF kép"));
    TAttachmentCard card;
    card.typeId = 1;
    card.dir = central;
    // The customer is the card's only owner, so clearing this key alone is enough for the "no
    // owner" case below.
    card.cusId = dunakanyarId().toInt();
    ASSERT_TRUE(PackAttachmentFile(nullptr, card, good));
    const QString archive = central + u'/' + card.guid + QStringLiteral(".zip");
    // The bytes are kept because the cases below pack under the same GUID: a failed attempt that
    // touched the archive would show as a difference.
    const QByteArray packed = readFile(archive);

    struct Case
    {
        const char *what;
        QString source;
    };
    // The second source exists but is a folder, so it is not enough for the path to exist; it has
    // to be a file.
    const QList<Case> sources{{"missing", work.filePath(QStringLiteral("nincs.pdf"))},
                              {"a folder", work.path()}};
    for (const Case &c : sources) {
        // The copy carries the GUID of the stored archive, which makes that archive the one a
        // packing would replace.
        TAttachmentCard again = card;
        EXPECT_FALSE(PackAttachmentFile(nullptr, again, c.source)) << c.what;
        // A failed packing leaves the card as it was, so it still describes the file that is in
        // the archive.
        EXPECT_EQ(again.fileName, card.fileName) << c.what;
        EXPECT_EQ(readFile(archive), packed) << c.what; // the stored archive stays
    }
    // A folder gets the same "not found" message as a missing file, each with the path that was
    // asked for.
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("A(z) \"%1\" nevű fájl nem található!").arg(sources[0].source),
                                               QStringLiteral("A(z) \"%1\" nevű fájl nem található!").arg(sources[1].source)}));

    // Names from a row or an archive never lead outside their folder.
    const QString target = work.filePath(QStringLiteral("cel"));
    QDir().mkpath(target);
    // The GUID becomes part of the archive's path, so one beginning with "../" would point to the
    // folder above the central one. The call returns false.
    EXPECT_FALSE(ExtractAttachmentFile(nullptr, QStringLiteral("../") + card.guid, central, card.fileName,
                                       QStringLiteral("zip"), target));
    // The name ".." holds no file name at all, so nothing can be extracted under it.
    EXPECT_FALSE(ExtractAttachmentFile(nullptr, card.guid, central, QStringLiteral(".."), QStringLiteral("zip"), target));
    // Here the folders are dropped and the last part is used: "../../kep.jpg" becomes "kep.jpg",
    // which is found in the archive and written into the target folder.
    EXPECT_TRUE(ExtractAttachmentFile(nullptr, card.guid, central, QStringLiteral("../../kep.jpg"),
                                      QStringLiteral("zip"), target));
    // The one file is that of the last call; the two refused calls before it wrote none here.
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{"kep.jpg"});
    // An archive without the named entry opens nothing and says nothing.
    const int before = dialogs.messages().size();
    OpenAttachmentFile(nullptr, card.guid, central, QStringLiteral("masik.jpg"), QStringLiteral("zip"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(dialogs.messages().size(), before);

    // The card's checks, in their order; nothing reaches the server.
    struct CardCase
    {
        const char *what;
        // Run on a fresh copy of the packed card, so that only the field it sets is wrong.
        std::function<void(TAttachmentCard &)> change;
        TAttachmentCheck expected;
    };
    // A GUID with a path in it counts as no file, while one of acceptable form with no archive in
    // the folder gives ArchiveMissing: the form is judged before the folder is searched. A name of
    // blanks counts as no name.
    const QList<CardCase> cards{
        {"no type", [](TAttachmentCard &c) { c.typeId = 0; }, TAttachmentCheck::NoType},
        {"no file", [](TAttachmentCard &c) { c.fileName = QStringLiteral("  "); }, TAttachmentCheck::NoFile},
        {"a hostile GUID", [](TAttachmentCard &c) { c.guid = QStringLiteral("../x"); }, TAttachmentCheck::NoFile},
        {"no archive", [](TAttachmentCard &c) { c.guid = QStringLiteral("ABCDEF-0000"); }, TAttachmentCheck::ArchiveMissing},
        {"no owner", [](TAttachmentCard &c) { c.cusId = 0; }, TAttachmentCheck::NoOwner},
    };
    for (const CardCase &c : cards) {
        TAttachmentCard changed = card;
        c.change(changed);
        // It starts as Ok, which no case expects, so a call that refuses without giving its reason
        // fails the comparison below.
        TAttachmentCheck failed = TAttachmentCheck::Ok;
        EXPECT_FALSE(WriteAttachmentRecord(changed, &failed)) << c.what;
        EXPECT_EQ(failed, c.expected) << c.what;
    }
    // The good card was packed but never written, so even a single row here would come from a
    // refused one.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from attachment")), QStringList{"0"});
    // The server refuses the same, whoever calls it.
    qiro::test::RpcTestClient admin(server.port());
    // This client calls the server directly and goes round the checks of WriteAttachmentRecord, so
    // a refusal here is the server's own.
    ASSERT_TRUE(admin.login());
    // The type, the GUID and the customer are all filled in; the path in the name is what is wrong
    // with this record.
    const QJsonObject reply = admin.call(
        QStringLiteral("CustomDataInterface.write_attachment"),
        QJsonArray{QJsonObject{{QStringLiteral("ATTACHMENT_TYPE_ID"), 1}, {QStringLiteral("ATTACHMENT_GUID"), card.guid},
                               {QStringLiteral("ATTACHMENT_NAME"), QStringLiteral("../../etc/passwd")},
                               {QStringLiteral("CUS_ID"), 2}}});
    EXPECT_FALSE(qiro::test::errorMessage(reply).isEmpty());

    // A central folder that is not there stops the windows before they open.
    serverSql(QStringLiteral("update system_params set str_value = '/nincs/ilyen/mappa' "
                             "where code = 'attachment_server_dir'"));
    // The parameter was changed directly in the database, so the program's cached copy has to be
    // read again before the check can see the new folder.
    dm->ReloadSysParamCache();
    EXPECT_FALSE(CheckAttachmentServerDir());
    // The message names the folder, so the user can tell which path was not found.
    EXPECT_TRUE(dialogs.messages().last().contains(QLatin1String("/nincs/ilyen/mappa")));
}

// The mapping works on its two texts alone, so this test needs neither the fixture nor a server.
TEST(AttachmentFolders, StoredSharePathsMapOntoTheTerminalsMountPoints)
{
    // In the source each backslash is doubled, so the first entry reads \\srv\att=/mnt/att.
    // Entries are parted by semicolons, the blanks around them do not count, and "rossz", having
    // no equals sign, is passed over.
    const QString map = QStringLiteral("\\\\srv\\att=/mnt/att; \\\\srv\\att\\2025=/mnt/regi ;rossz");
    // Letter case is ignored and a closing separator dropped. \\srv\att\2025\jan fits both
    // entries; the longer one wins and gives /mnt/regi/jan instead of /mnt/att/2025/jan.
    // \\srv\attachments only begins with the same letters as \\srv\att, so it is not mapped and
    // just has its slashes turned. A local path loses its closing slash and nothing more.
    const QList<QPair<QString, QString>> cases{
        {QStringLiteral("\\\\srv\\att"), QStringLiteral("/mnt/att")},
        {QStringLiteral("\\\\SRV\\Att\\szerviz\\"), QStringLiteral("/mnt/att/szerviz")},
        {QStringLiteral("\\\\srv\\att\\2025\\jan"), QStringLiteral("/mnt/regi/jan")},
        {QStringLiteral("\\\\srv\\attachments"), QStringLiteral("//srv/attachments")},
        {QStringLiteral("/srv/qiro/mellekletek/"), QStringLiteral("/srv/qiro/mellekletek")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MapAttachmentDir(c.first, map), c.second) << c.first.toStdString();
}

// The windows are modal and hold up the call that opens them, so their handlers are set up
// beforehand. They copy what they see into local variables, which are checked once the window has
// closed.
TEST_F(AttachmentsTest, SystemTypesKeepTheirNameAndAreNeverDeleted)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList names, system, refusals;
    // Each starts at the opposite of what is expected, so a handler that never ran cannot pass for
    // a good result.
    bool descriptionReadOnly = false, systemBoxChecked = false, systemBoxEnabled = true;
    OnModal<Tattachment_type_frm> user([&](Tattachment_type_frm *w) {
        names = columnTexts(w, QStringLiteral("DESCRIPTION"));
        system = columnTexts(w, QStringLiteral("SYSTEM_CATEGORY"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Alkatrész fotó")));
        // The key is refused with a message and without a question; that message is the first one
        // in refusals.
        pressKey(w->tv, Qt::Key_Delete);
        // The handler has to be in place before the click on Modify below, which returns only when
        // the dialog has closed.
        OnModal<Tattachment_type_insupd_frm> dialog([&](Tattachment_type_insupd_frm *d) {
            // The widgets are found by object name. If one is not found its flag becomes false,
            // and the checks for read-only and checked then fail without a null pointer being
            // used.
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("e_description"));
            descriptionReadOnly = edit && edit->isReadOnly();
            auto *box = d->findChild<QCheckBox *>(QStringLiteral("cb_system_category"));
            systemBoxChecked = box && box->isChecked();
            systemBoxEnabled = box && box->isEnabled();
            // The remark of a system type can still be changed, unlike its name; the server is
            // asked for this text further down.
            typeInto(d, "m_memo", QStringLiteral("Alkatrészek képei"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        OnModal<Tattachment_type_insupd_frm> duplicate([&](Tattachment_type_insupd_frm *d) {
            // It differs from the existing "Fénykép" only in its first letter's case and is still
            // a duplicate. The dialog stays open after the refusal, so a second name can be typed
            // into it.
            typeInto(d, "e_description", QStringLiteral("fénykép"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Taken between the two attempts, so it holds the messages up to the duplicate's
            // refusal.
            refusals = dialogs.messages();
            typeInto(d, "e_description", QStringLiteral("Forgalmi engedély"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(duplicate.answered());
        w->reject();
    });
    ShowAttachmentTypes();
    ASSERT_TRUE(user.answered());
    // The foundation's five types with their system marks; other areas add types of their own.
    QStringList ownSystem;
    // names and system are parallel lists, one entry for each row of the window, so the position
    // of a name gives its mark. A name not listed shows up as "<missing>" and cannot be mistaken
    // for an empty mark.
    for (const char *name : {"Alkatrész fotó", "Fénykép", "Munkalap nyomtatás", "PDF dokumentum", "Szerződés"}) {
        const int at = int(names.indexOf(QString::fromUtf8(name)));
        ownSystem << (at < 0 ? QStringLiteral("<missing>") : system.value(at));
    }
    EXPECT_EQ(ownSystem, (QStringList{"*", "", "*", "", ""})) << names.join(u'|').toStdString();
    QStringList sortedNames = names;
    sortedNames.sort();
    EXPECT_EQ(names, sortedNames) << "listed by name";
    EXPECT_TRUE(descriptionReadOnly);
    EXPECT_TRUE(systemBoxChecked);
    EXPECT_FALSE(systemBoxEnabled);
    // Exactly two messages: the refused deletion and the refused duplicate. Saving the remark of
    // the system type in between raised none.
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!"),
                                     QStringLiteral("Duplicated description!")}));
    // The type has kept its code, is not deleted in spite of the Delete key, and has the new
    // remark.
    EXPECT_EQ(serverValues(QStringLiteral("select t.attachment_type_code || '|' || coalesce(t.deleted, '-') || '|' || "
                                          "paramsmemo('ATTACHMENT_TYPE', 1, 4) from attachment_type t "
                                          "where t.attachment_type_id = 4")),
              QStringList{"part_photo|-|Alkatrészek képei"});
    // A type made by the user has no code, and coalesce makes that null visible. The names stand
    // in params_name by table, language and record, so all three are needed to find the right one.
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(t.attachment_type_code, '<null>') from attachment_type t, "
                                          "params_name pn where pn.table_id = 'ATTACHMENT_TYPE' and pn.lang_id = 1 "
                                          "and pn.record_id = t.attachment_type_id "
                                          "and pn.description = 'Forgalmi engedély'")),
              QStringList{"<null>"});

    // Choosing gives the id and the name; a user without either right gets both refusals.
    OnModal<Tattachment_type_frm> chooser([&](Tattachment_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Szerződés")));
        pressKey(w->tv, Qt::Key_Return);
    });
    QString text = QStringLiteral("Fénykép");
    // The call starts from type 1 and returns the chosen 3; the text is passed by reference and
    // replaced with the chosen name.
    EXPECT_EQ(ChooseAttachmentType(1, text, false, false), 3);
    EXPECT_EQ(text, QStringLiteral("Szerződés"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The messages of the whole test are kept in one list, so the new ones are counted from here.
    const int shown = dialogs.messages().size();
    text = QStringLiteral("Fénykép");
    // When the choice is refused the id passed in comes back, so the caller keeps the type it had.
    EXPECT_EQ(ChooseAttachmentType(1, text, true, true), 1);
    EXPECT_EQ(dialogs.messages().size(), shown + 2);
}

// A single attachment carries six owner keys, so one row is enough to check every joined column.
TEST_F(AttachmentsTest, TheListsShowEachOwnerByItsNumber)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString source = writeFile(QStringLiteral("forgalmi.jpg"), QByteArray("JFIF forgalmi"));
    TAttachmentCard card;
    card.typeId = 3;
    card.dir = AttachmentServerDir();
    card.cusId = dunakanyarId().toInt();
    card.carId = 3;
    card.wkfId = 1;
    card.invId = 2;
    card.artId = 1;
    card.docketingId = 1;
    ASSERT_TRUE(PackAttachmentFile(nullptr, card, source));
    ASSERT_TRUE(WriteAttachmentRecord(card));
    // The order matters: the values are compared by position with the expected list below. The
    // plate and the VIN both come from the one vehicle key.
    const QStringList fields{"ATTACHMENT_NAME",   "ATTACHMENT_TYPE_DESC", "MODIFY_USER_NAME", "CUS_NAME",
                             "LIC_PLATE_NUM",     "VIN_NUMBER",           "WKF_NUMBER",       "INV_FILING_PREFIX",
                             "DKT_FILING_PREFIX", "ART_NUMBER"};
    // A field the query does not return gives an empty text, which shows as a difference in the
    // comparison.
    const auto shown = [&fields](const QVariantMap &row) {
        QStringList out;
        for (const QString &f : fields)
            out << row.value(f).toString();
        return out;
    };
    // The conditions are lines added to the query's where clause, hence the leading "and". Values
    // are bound by name: langid 1 gives the type's name in Hungarian, pcar is the vehicle.
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        AttachmentListSql({QStringLiteral("   and att.car_id = :pcar")}).join(u'\n'),
        {{QStringLiteral("langid"), 1}, {QStringLiteral("pcar"), 3}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(shown(rows.first()),
              (QStringList{"forgalmi.jpg", "Szerződés", dm->LoggedUserData().displayname, "Dunakanyar Flotta Kft.",
                           "ABC-123", "WF0LXXGCBL8W12345", "MSZ-2024/000311", "KSZ-2024/000042", "IKT-2026/000012",
                           "1K0615301AA"}));
    // With true as second argument the query reads one card by its id, bound as pid. Language 2
    // turns the type's name from "Szerződés" into "Contract", and ARTNAME joins the article's
    // number and name.
    const QList<QVariantMap> cardRows = qiro::masterdata::RegisterQueryRows(
        AttachmentListSql({}, true).join(u'\n'), {{QStringLiteral("langid"), 2}, {QStringLiteral("pid"), card.id}});
    ASSERT_EQ(cardRows.size(), 1);
    EXPECT_EQ(cardRows.first().value(QStringLiteral("ARTNAME")).toString(), QStringLiteral("1K0615301AA Féktárcsa első"));
    EXPECT_EQ(cardRows.first().value(QStringLiteral("ATTACHMENT_TYPE_DESC")).toString(), QStringLiteral("Contract"));
    // The same query for vehicle 5 finds nothing, so the row above was found by its vehicle and
    // not by chance.
    EXPECT_TRUE(qiro::masterdata::RegisterQueryRows(AttachmentListSql({QStringLiteral("   and att.car_id = :pcar")}).join(u'\n'),
                                                    {{QStringLiteral("langid"), 1}, {QStringLiteral("pcar"), 5}})
                    .isEmpty());
}

} // namespace

// The log of the attachment types needs a current row and the list print a list with
// rows: with every type deleted both are off, with the deleted ones listed both are on.
TEST_F(AttachmentsTest, TheTypesLogAndListNeedRows)
{
    // The rows are only marked, not removed, so the window opens with an empty list and the box
    // for deleted ones can still bring them back.
    serverSql(QStringLiteral("update attachment_type set deleted = 'y'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool logOffEmpty = false, listOffEmpty = false, logOn = false, listOn = false;
    OnModal<Tattachment_type_frm> window([&](Tattachment_type_frm *w) {
        logOffEmpty = !w->b_log->isEnabled();
        listOffEmpty = !w->b_list->isEnabled();
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        // Read straight after the click, so the list has to be filled again, with a current row,
        // by the time the click returns.
        logOn = w->b_log->isEnabled();
        listOn = w->b_list->isEnabled();
        w->reject();
    });
    ShowAttachmentTypes();
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(logOffEmpty);
    EXPECT_TRUE(listOffEmpty);
    EXPECT_TRUE(logOn);
    EXPECT_TRUE(listOn);
}
