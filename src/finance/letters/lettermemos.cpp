/*
 * Edits the header and footer texts of letters, each stored as a memo with a name in the current
 * language. EditLetterMemoTexts loads both memos into a Tmegj_frm, shows it and hands the ids
 * back; OK checks the four fields and stores each memo through write_data, as an insert when its
 * id is 0 and as an update otherwise. The three letter commands work on fixed memo pairs and first
 * ask for the editing rights. RegisterLetterMemos must run before other modules can reach these
 * editors through the slot and the openers.
 */
#include "finance/letters/lettermemos.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/report/rtfreader.h"
#include "finance/common/financeservices.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

namespace {

QString lmText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Rich text stored earlier shows formatted; anything else is plain lines.
void lmShowMemo(QTextEdit *editor, const QString &memo)
{
    if (memo.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        // The text came as Unicode: characters beyond ASCII go to the reader as \uN.
        QByteArray rtf;
        for (QChar c : memo)
            rtf += c.unicode() < 128 ? QByteArray(1, char(c.unicode()))
                                     : QByteArrayLiteral("\\u") + QByteArray::number(qint16(c.unicode())) + '?';
        editor->clear();
        qiro::report::ReadRtfIntoDocument(rtf, *editor->document());
    } else {
        editor->setPlainText(memo);
    }
}

// The lines of the editor as plain text: what the letters print and the next load shows.
QString lmPlainLines(const QTextEdit *editor)
{
    // Each paragraph gives one line without its formatting, so a memo loaded as rich text is
    // stored as plain text on the next OK.
    QStringList lines;
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(u'\n');
}

// Either of the two rights is enough; without a Tdata_mod instance the answer is no.
bool lmMayEditLetters()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && (dm->CheckRight(QStringLiteral("account_mod_customer")) ||
                  dm->CheckRight(QStringLiteral("account_mod_supplier")));
}

// Does nothing, and says nothing, when the user lacks the rights. The ids are copies, so whatever
// the editor writes back to them ends here.
void lmEditFixed(QWidget *owner, int headerId, int footerId)
{
    if (!lmMayEditLetters())
        return;
    EditLetterMemoTexts(owner ? owner : QApplication::activeWindow(), headerId, footerId);
}

} // namespace

Tmegj_frm::Tmegj_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("megj_frm"));
    setWindowTitle(lmText(1005886, "Megjegyzés"));
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    megj_edit = named(new QTextEdit(this), "megj_edit");
    megj_edit2 = named(new QTextEdit(this), "megj_edit2");
    // Pasted text loses its formatting; a stored rich text is still shown formatted, since it is
    // loaded by code.
    for (QTextEdit *e : {megj_edit, megj_edit2})
        e->setAcceptRichText(false);
    eb_fejnev = named(new QLineEdit(this), "eb_fejnev");
    eb_labnev = named(new QLineEdit(this), "eb_labnev");
    // The limit holds for loaded names as well: setText cuts a longer one to 40 characters.
    for (QLineEdit *e : {eb_fejnev, eb_labnev})
        e->setMaxLength(40);
    b_ok = named(new QPushButton(lmText(1000148, "&Rendben"), this), "b_ok");
    b_cancel = named(new QPushButton(lmText(1000149, "&Mégsem"), this), "b_cancel");
    // With auto-default off, QDialog does not press either button when Enter is hit in a name
    // field.
    b_ok->setAutoDefault(false);
    b_cancel->setAutoDefault(false);
    auto *grid = new QGridLayout(this);
    auto *head = new QLabel(lmText(1005091, "Fejléc"), this);
    auto *foot = new QLabel(lmText(1005092, "Lábléc"), this);
    head->setBuddy(megj_edit);
    foot->setBuddy(megj_edit2);
    grid->addWidget(head, 0, 0);
    grid->addWidget(eb_fejnev, 0, 1, 1, 2);
    grid->addWidget(megj_edit, 1, 0, 1, 3);
    grid->addWidget(foot, 2, 0);
    grid->addWidget(eb_labnev, 2, 1, 1, 2);
    grid->addWidget(megj_edit2, 3, 0, 1, 3);
    grid->addWidget(b_ok, 4, 1);
    grid->addWidget(b_cancel, 4, 2);
    grid->setColumnStretch(0, 1);
    resize(620, 520);
    connect(b_ok, &QPushButton::clicked, this, &Tmegj_frm::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tmegj_frm::LoadMemo(int id, QTextEdit *editor, QLineEdit *name)
{
    // The name table is joined: a memo without a name in this language loads empty.
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select m.inv_memo_id, m.memo, pn.description from inv_memo m, params_name pn "
                       "where pn.table_id = get_table_id('INV_MEMO') and pn.lang_id = :plang and "
                       "pn.record_id = m.inv_memo_id and m.inv_memo_id = :pid"),
        {{QStringLiteral("plang"), qiro::masterdata::RegisterLanguageId()}, {QStringLiteral("pid"), id}});
    // Cleared before the row is tested, so an id without a row leaves both controls empty.
    editor->clear();
    name->clear();
    if (row.isEmpty())
        return;
    lmShowMemo(editor, row.value(QStringLiteral("MEMO")).toString());
    name->setText(row.value(QStringLiteral("DESCRIPTION")).toString());
}

// The id goes in and out: the procedure gets the present one, and a positive pid that comes back
// replaces it. A missing or zero pid leaves it unchanged.
void Tmegj_frm::write_data(const QString &procedure, const QString &text, int &id, const QString &name)
{
    const QVariantMap out = qiro::masterdata::RunRegisterProc(procedure,
                                                              {{QStringLiteral("pid"), id},
                                                               {QStringLiteral("plang"), qiro::masterdata::RegisterLanguageId()},
                                                               {QStringLiteral("pdescription"), name},
                                                               {QStringLiteral("pmemo"), text}},
                                                              {QStringLiteral("pid")});
    if (out.contains(QStringLiteral("pid")) && out.value(QStringLiteral("pid")).toInt() > 0)
        id = out.value(QStringLiteral("pid")).toInt();
}

void Tmegj_frm::b_okClick()
{
    // The order of the table is the order of the messages: only the first empty field is reported
    // and gets the focus. Text made of spaces alone counts as empty.
    const struct
    {
        QWidget *control;
        bool empty;
        int textId;
        const char *text;
    } checks[] = {
        {megj_edit, megj_edit->toPlainText().trimmed().isEmpty(), 1005836, "A fejléc szövege nem lehet üres!"},
        {megj_edit2, megj_edit2->toPlainText().trimmed().isEmpty(), 1005837, "A lábléc szövege nem lehet üres!"},
        {eb_fejnev, eb_fejnev->text().trimmed().isEmpty(), 1005838, "A fejléc megnevezése nem lehet üres!"},
        {eb_labnev, eb_labnev->text().trimmed().isEmpty(), 1005839, "A lábléc megnevezése nem lehet üres!"},
    };
    for (const auto &c : checks)
        if (c.empty) {
            AppMessageDlg(lmText(c.textId, c.text), mtWarning, mbOK);
            c.control->setFocus();
            return;
        }
    try {
        // A new header with id 0 is inserted and headerId takes the returned id, say 57. If
        // storing the footer then fails, the window stays open and the next OK updates memo 57
        // instead of inserting a second header.
        write_data(headerId != 0 ? QStringLiteral("UPDATE_INV_MEMO_ROGZ") : QStringLiteral("INSERT_INV_MEMO_ROGZ"),
                   lmPlainLines(megj_edit), headerId, eb_fejnev->text().trimmed());
        write_data(footerId != 0 ? QStringLiteral("UPDATE_INV_MEMO_ROGZ") : QStringLiteral("INSERT_INV_MEMO_ROGZ"),
                   lmPlainLines(megj_edit2), footerId, eb_labnev->text().trimmed());
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    accept();
}

void EditLetterMemoTexts(QWidget *owner, int &headerId, int &footerId)
{
    Tmegj_frm w(owner);
    w.headerId = headerId;
    w.footerId = footerId;
    // When loading fails, the window is never shown and the caller's ids stay as they were.
    try {
        w.LoadMemo(headerId, w.megj_edit, w.eb_fejnev);
        w.LoadMemo(footerId, w.megj_edit2, w.eb_labnev);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&w, e);
        return;
    }
    // The result is not looked at: after a Cancel the ids are copied back too, so the id of a
    // header stored before a failed footer still reaches the caller.
    w.exec();
    headerId = w.headerId;
    footerId = w.footerId;
}

// The header is memo 3 and the footer memo 4. Fixed ids are never 0, so OK always updates these
// memos.
void EditBalanceLetterTexts(QWidget *owner)
{
    lmEditFixed(owner, 3, 4);
}

void EditReminderLetterTexts(QWidget *owner)
{
    lmEditFixed(owner, 1, 2);
}

void EditAuditorLetterTexts(QWidget *owner)
{
    lmEditFixed(owner, 5, 6);
}

void RegisterLetterMemos()
{
    // The ids are passed on by reference, so the caller of the slot receives the ids of newly
    // inserted memos.
    TFinanceServices::EditMemoTemplatesSlot() = [](QWidget *owner, int &headId, int &footerId) {
        EditLetterMemoTexts(owner ? owner : QApplication::activeWindow(), headId, footerId);
    };
    // The numbers in the names do not follow the memo ids: _1 opens memos 3 and 4, _2 opens 1 and
    // 2, _3 opens 5 and 6.
    const struct
    {
        const char *name;
        void (*open)(QWidget *);
    } openers[] = {{"Open_megjegyz_1", &EditBalanceLetterTexts},
                   {"Open_megjegyz_2", &EditReminderLetterTexts},
                   {"Open_megjegyz_3", &EditAuditorLetterTexts}};
    // The function pointer is copied into the lambda because the table is gone once this function
    // returns. The opener returns true even when missing rights kept the editor closed.
    for (const auto &o : openers)
        TModuleOpeners::Register(QLatin1String(o.name), [open = o.open](QWidget *owner, const QVariantList &) {
            open(owner);
            return true;
        });
}
