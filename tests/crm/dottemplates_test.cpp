// Office templates on the reference server: fetching the active version for the
// office application in use, the editor's upload with its file-type check, a code
// already taken, a deletion as a version without a file, and the partner template
// chooser's two lists.

#include "../shell/crmfixture.h"
#include "controls/zbuttons.h"
#include "controls/zfileutil.h"
#include "crm/customerprinttemplates.h"
#include "documents/dot/dottemplates.h"
#include "office/ovproviders.h"
#include "shell/moduleopeners.h"
#include "widgets/widgettestsupport.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

class DotTemplates : public CrmServerSuite
{
protected:
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // These cases look at the Microsoft Office versions of the templates: another
        // suite in the same process may have switched the application-wide office.
        m_previousKind = GetActiveOfficeProvider()->GetOfficeKind();
        if (m_previousKind != ovMicrosoftOffice)
            GetActiveOfficeProvider()->SetOfficeKind(ovMicrosoftOffice);
        m_previousChooser = SetFileChooser([this](const QString &, const QString &, const QString &, bool) {
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        });
    }
    void TearDown() override
    {
        SetFileChooser(m_previousChooser);
        if (m_previousKind != ovMicrosoftOffice)
            GetActiveOfficeProvider()->SetOfficeKind(m_previousKind);
        CrmServerSuite::TearDown();
    }
    QString localFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QStringList chosenFiles;

private:
    QTemporaryDir m_dir;
    FileChooser m_previousChooser;
    TOVOfficeKind m_previousKind = ovMicrosoftOffice;
};

TEST_F(DotTemplates, AMissingTemplateAndAMissingFileAreReported)
{
    login();
    EXPECT_TRUE(IsDotEnabled());
    EXPECT_FALSE(FetchDotTemplate(QStringLiteral("nincs_ilyen_sablon"), 0, 0));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("Hiányzó dokumentum sablon:\n\nSablon megnevezés: \n"
                                                                "Sablon kód: nincs_ilyen_sablon\n")))
        << dialogs.texts.first().toStdString();
    // The Microsoft Office version of the statement is described but its file is not stored.
    dialogs.texts.clear();
    EXPECT_FALSE(FetchDotTemplate(QStringLiteral("CUS_PDP_STATEMENT_PRIV"), 0, 0));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.first(),
              QStringLiteral("A(z) \"Adatkezelési nyilatkozat (magánszemély) (CUS_PDP_STATEMENT_PRIV/"
                             "9D3C8B4F5E0A4B12BD4E5F6071829304.dot) \" sablon nincs a szerveren!\nÉrtesítse a "
                             "rendszergazdát!"));
}

TEST_F(DotTemplates, TheEditorUploadsAFileOfTheRightKindAndADeletionLeavesNoTemplate)
{
    login();
    TDotTemplateEdit edit;
    edit.templateType = 10;
    edit.activeFlag = QStringLiteral("y");
    edit.oneRecordFlag = QStringLiteral("y");
    edit.application = 1;
    edit.kind = 1;
    TfrmPrintDots editor;
    editor.Setup(edit);
    ASSERT_TRUE(qiro::test::showAndActivate(&editor));
    EXPECT_EQ(editor.l_version->text(), QStringLiteral("1"));
    // A code that exists already is refused when the code field is left.
    editor.e_code->setFocus();
    qiro::test::typeText(editor.e_code, QStringLiteral("Cus_Pdp_Statement_Priv"));
    EXPECT_EQ(editor.e_code->text(), QStringLiteral("cus_pdp_statement_priv"));
    editor.e_name->setFocus();
    EXPECT_EQ(dialogs.texts, QStringList{"\"cus_pdp_statement_priv\" sablonkód már van!"});
    EXPECT_TRUE(editor.e_code->hasFocus());
    editor.e_code->clear();
    qiro::test::typeText(editor.e_code, QStringLiteral("probaut_szerzodes"));
    editor.e_name->setFocus();
    qiro::test::typeText(editor.e_name, QStringLiteral("Próbaút szerződés"));

    dialogs.texts.clear();
    const QByteArray content("PK-sablon-tartalom");
    chosenFiles = {localFile(QStringLiteral("probaut.odt"), content), localFile(QStringLiteral("probaut.DOT"), content)};
    qiro::test::click(editor.b_save);
    EXPECT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.value(0).startsWith(QStringLiteral("HIBA: Nem megfelelő fájltípus.")));
    EXPECT_TRUE(dialogs.texts.value(0).contains(QStringLiteral("Microsoft Office - Szövegszerkesztő")));
    qiro::test::click(editor.b_save);
    ASSERT_EQ(editor.result(), int(QDialog::Accepted));
    const int id = editor.Edit().newTemplateId;
    ASSERT_GT(id, 0);
    EXPECT_EQ(serverRow(QStringLiteral("select sablon_code, sablon_app, sablon_kind, file_name, length(sablon_id) "
                                       "from dot where print_dot_id = %1")
                            .arg(id)),
              (QJsonArray{"probaut_szerzodes", 1, 1, "probaut.DOT", 32}));

    // Fetched for printing: the file comes down beside the document's name.
    ASSERT_TRUE(FetchDotTemplate(QStringLiteral("probaut_szerzodes"), 0, 0));
    QFile fetched(CurrentDotTemplate().templatePath);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly)) << CurrentDotTemplate().templatePath.toStdString();
    EXPECT_EQ(fetched.readAll(), content);
    EXPECT_TRUE(CurrentDotTemplate().documentPath.endsWith(QStringLiteral(".doc")));
    EXPECT_EQ(CurrentDotTemplate().displayName, QStringLiteral("Próbaút szerződés"));
    fetched.remove();

    // Deleting writes a version without a file: the template is missing from then on.
    TDotTemplateEdit stored = edit;
    stored.templateId = id;
    stored.serverFileName = serverRow(QStringLiteral("select sablon_id from dot where print_dot_id = %1").arg(id)).at(0).toString();
    stored.code = QStringLiteral("probaut_szerzodes");
    stored.displayName = QStringLiteral("Próbaút szerződés");
    stored.version = 1;
    // Reading it back for editing needs the office's word processor: Microsoft Office is
    // never there on this platform, so it is said before any file is asked for.
    {
        TfrmPrintDots reader;
        reader.Setup(stored);
        dialogs.texts.clear();
        chosenFiles = {localFile(QStringLiteral("visszaolvasott.dot"), QByteArray())};
        ASSERT_TRUE(reader.b_read->isEnabled());
        qiro::test::click(reader.b_read);
        EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Nincs \"Szövegszerkesztő\" alkalmazás telepítve.")});
        EXPECT_EQ(chosenFiles.size(), 1) << "no file was asked for";
    }
    TfrmPrintDots remover;
    remover.Setup(stored);
    EXPECT_TRUE(remover.b_delete->isEnabled());
    EXPECT_FALSE(remover.rb_app[1]->isEnabled());
    qiro::test::click(remover.b_delete);
    EXPECT_EQ(remover.result(), int(QDialog::Accepted));
    dialogs.texts.clear();
    EXPECT_FALSE(FetchDotTemplate(QStringLiteral("probaut_szerzodes"), 0, 0));
    EXPECT_TRUE(dialogs.texts.value(0).startsWith(QStringLiteral("Hiányzó dokumentum sablon:")));
    EXPECT_EQ(serverRow(QStringLiteral("select count(*), count(aktiv) from dot where sablon_code = 'probaut_szerzodes'")),
              (QJsonArray{2, 1}));
}

TEST_F(DotTemplates, ThePartnerChooserListsTheApplicationsTemplatesAndThePartnersPrints)
{
    login();
    TfrmCustomerPrintTemplates none(0);
    EXPECT_EQ(none.tv_printed->rowCount(), 0);
    QStringList codes;
    for (int r = 0; r < none.tv_templates->rowCount(); ++r)
        codes << none.tv_templates->item(r, 1)->text();
    EXPECT_TRUE(codes.contains(QStringLiteral("cus_pdp_statement_priv")));
    EXPECT_FALSE(codes.contains(QStringLiteral("kolcsonauto_szerzodes"))) << "an OpenOffice.org template";

    TfrmCustomerPrintTemplates kovacs(kovacsJanosId());
    ASSERT_EQ(kovacs.tv_printed->rowCount(), 1);
    EXPECT_EQ(kovacs.tv_printed->item(0, 1)->text(), QStringLiteral("Kiss Anna"));
    // Printing is the document templates' module's: the chosen template goes to it with
    // its code in lower case and its kind as an index.
    QVariantList printed;
    TModuleOpeners::Register(QStringLiteral("PrintDotTemplate"), [&](QWidget *, const QVariantList &args) {
        printed = args;
        return true;
    });
    ASSERT_TRUE(qiro::test::showAndActivate(&kovacs));
    kovacs.tv_templates->selectRow(codes.indexOf(QStringLiteral("cus_pdp_statement_priv")));
    qiro::test::click(kovacs.b_print);
    TModuleOpeners::Unregister(QStringLiteral("PrintDotTemplate"));
    EXPECT_EQ(printed, (QVariantList{kovacsJanosId(), QStringLiteral("cus_pdp_statement_priv"),
                                     QStringLiteral("Adatkezelési nyilatkozat (magánszemély)"), 0}));
}

} // namespace
