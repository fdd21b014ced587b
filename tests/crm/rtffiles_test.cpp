// The RTF text blocks against the reference server: a block a print layout uses is not
// deleted, a deleted one is listed only with "Deleted too" and restored there; a new
// block is uploaded with its size and read back for editing; a block without its server
// file opens no editor; the editor's size and the window follow each other.

#include "crmregisterfixture.h"
#include "controls/zbuttons.h"
#include "crm/rtffiles.h"
#include "qtwait.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

using namespace crmregistertest;

namespace {

// Drives the list and the editor of RTF text blocks through their own widgets, then reads
// rtf_files to see what reached the server. In the cases that go through a modal window its
// OnModalWindow is set up before the call that opens it, because the lambda works while that call
// is still running. What the lambda sees is kept in locals of the case and checked once the call
// has returned. The program's messages gather in dialogs.texts, and a reply to a question waits in
// dialogs.answers. The size case needs no modal answer: it shows the editor itself.
class RtfFiles : public CrmRegisterSuite
{
protected:
    // Column 0 holds the file name. The list follows what the grid shows at that moment, so the
    // same call gives another result after "Deleted too" is ticked.
    static QStringList names(Trtf_files_frm *w)
    {
        QStringList out;
        for (int row = 0; row < w->tv->RowCount(); ++row)
            out << w->tv->CellText(row, 0);
        return out;
    }
};

} // namespace

TEST_F(RtfFiles, AUsedBlockStaysADeletedOneIsListedOnlyWithDeletedTooAndRestoredThere)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList live, all;
    OnModalWindow<Trtf_files_frm> user([&](Trtf_files_frm *w) {
        // Taken before the tick and compared later with the list taken after it: the deleted block
        // must be missing here and present there.
        live = names(w);
        w->LocateName(QStringLiteral("garancia.rtf"));
        QTest::mouseClick(w->b_delete, Qt::LeftButton); // used by a layout: refused
        QTest::mouseClick(w->chk_deleted, Qt::LeftButton);
        all = names(w);
        w->LocateName(QStringLiteral("regi_fejlec.rtf"));
        // A deleted block cannot be modified. The delete button turns into a restore for it, and
        // after the yes the same row is still current and can be modified again.
        EXPECT_FALSE(w->b_modify->isEnabled());
        // The reply has to be waiting before the click, as the question comes up while the click
        // is being handled.
        dialogs.answers.push_back(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        EXPECT_EQ(w->CurrentName(), QStringLiteral("regi_fejlec.rtf"));
        EXPECT_TRUE(w->b_modify->isEnabled());
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowRtfFiles();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(live.contains(QStringLiteral("garancia.rtf")));
    EXPECT_FALSE(live.contains(QStringLiteral("regi_fejlec.rtf")));
    EXPECT_TRUE(all.contains(QStringLiteral("regi_fejlec.rtf")));
    // One refusal and one question, in that order; the assert also guards the at(0) and at(1)
    // below.
    ASSERT_EQ(dialogs.texts.size(), 2) << dialogs.texts.join(u'|').toStdString();
    EXPECT_TRUE(dialogs.texts.at(0).contains(QStringLiteral("használatban"))) << dialogs.texts.at(0).toStdString();
    EXPECT_EQ(dialogs.texts.at(1), QStringLiteral("Visszaállítja a tételt?"));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from rtf_files where name = 'garancia.rtf' and deleted is null")),
              QStringLiteral("1"));
    // coalesce turns a null into '-', so '-' means the deletion mark is gone.
    EXPECT_EQ(stored(QStringLiteral("select coalesce(deleted, '-') from rtf_files where name = 'regi_fejlec.rtf'")),
              QStringLiteral("-"));
}

TEST_F(RtfFiles, ANewBlockIsUploadedWithItsSizeAndReadBackForEditing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModalWindow<Trtf_files_insupd_frm> refused([&](Trtf_files_insupd_frm *w) {
        // The name wears the colour every required field wears (a light red), not a blue.
        const QImage face = w->e_name->grab().toImage();
        // The sample is taken 6 pixels from the right edge at half height, where the empty field
        // has no text: in a field of 200 by 24 that is the point (194, 12).
        EXPECT_EQ(face.pixelColor(face.width() - 6, face.height() / 2).name(), QStringLiteral("#ffb0b0"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton); // no name
        EXPECT_TRUE(w->isVisible());
        typeInto(w, "e_name", QStringLiteral("../kilep.rtf"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton); // not a plain name
        EXPECT_TRUE(w->isVisible());
        // A plain name passes where the one with a directory part was refused; the dialog stayed
        // open, so the same lambda goes on.
        typeInto(w, "e_name", QStringLiteral("akcio_szoveg.rtf"));
        w->re_head->setFocus();
        qiro::test::typeText(w->re_head, QStringLiteral("Téli gumicsere akció"));
        // Other figures than the 400 by 100 the editor was opened with, so the 500x90 read back
        // can come only from these boxes.
        w->se_width->setValue(500);
        w->se_height->setValue(90);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    QString saved;
    ASSERT_TRUE(EditRtfFile(QString(), 400, 100, &saved)) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(saved, QStringLiteral("akcio_szoveg.rtf"));
    // The missing name and the name with a path; the successful save adds no message.
    EXPECT_EQ(dialogs.texts.size(), 2);
    EXPECT_EQ(stored(QStringLiteral("select Width || 'x' || Height from rtf_files where name = 'akcio_szoveg.rtf'")),
              QStringLiteral("500x90"));
    // The column holds RTF, where accented letters may be written as escapes, so a word without
    // accents is looked for.
    EXPECT_TRUE(stored(QStringLiteral("select text from rtf_files where name = 'akcio_szoveg.rtf'"))
                    .contains(QStringLiteral("gumicsere")));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from rtf_files where name like '%kilep%'")), QStringLiteral("0"));

    QString text;
    bool nameLocked = false;
    OnModalWindow<Trtf_files_insupd_frm> again([&](Trtf_files_insupd_frm *w) {
        text = w->re_head->toPlainText();
        nameLocked = w->e_name->isReadOnly();
        w->reject();
    });
    // Opened by name this time. Rejecting the window gives false, while the text read in it has
    // made the whole way to the server and back.
    EXPECT_FALSE(EditRtfFile(QStringLiteral("akcio_szoveg.rtf"), 500, 90));
    EXPECT_EQ(text, QStringLiteral("Téli gumicsere akció"));
    EXPECT_TRUE(nameLocked);
}

TEST_F(RtfFiles, ABlockWithoutItsServerFileOpensNoEditor)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into rtf_files (name, Width, Height) values ('hianyzo.rtf', 300, 50)"));
    // Rejects the editor should it open after all, so that the case fails at the check below and
    // does not hang in a modal window.
    OnModalWindow<Trtf_files_insupd_frm> none([](Trtf_files_insupd_frm *w) { w->reject(); });
    EXPECT_FALSE(EditRtfFile(QStringLiteral("hianyzo.rtf"), 300, 50));
    EXPECT_FALSE(none.answered());
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("hianyzo.rtf")));
}

TEST_F(RtfFiles, TheEditorsSizeAndTheWindowFollowEachOther)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Trtf_files_insupd_frm w;
    w.SetEditorSize(400, 100);
    w.show();
    QIRO_WAIT_EQ(w.re_head->size(), QSize(400, 100), 5000);
    // The growth of the window goes wholly to the editor: 400 + 50 = 450 wide and 100 + 20 = 120
    // high, and the boxes must show the same.
    w.resize(w.width() + 50, w.height() + 20);
    QIRO_WAIT_EQ(w.se_width->value(), 450, 5000);
    EXPECT_EQ(w.se_height->value(), 120);
    w.se_height->setFocus();
    // Without the selection the digits typed would join the 120 already there. The new height must
    // leave the width at 450.
    w.se_height->selectAll();
    qiro::test::typeText(w.se_height, QStringLiteral("200"));
    QIRO_WAIT_EQ(w.re_head->height(), 200, 5000);
    EXPECT_EQ(w.re_head->width(), 450);
}
