/*
 * Defines the register of note templates and its window, whose grid lists the undeleted templates
 * of one document group. ChooseMemoTemplate creates the window and sets groupId, which the
 * beforeOpen hook binds to the list query. The guard hook lets Delete pass but sends New and
 * Modify to EditTemplate, which edits the text through the hidden memo, stores it and reloads the
 * list. The hooks cast the window they are given, so the definition works only with a
 * Tmemo_strings_frm.
 */
#include "masterdata/contacts/memostrings.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/texteditordialog.h"

#include <QHeaderView>

using namespace qiro::masterdata;

namespace {

TRegisterDef msDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("memo_strings_frm"), 1011725, QStringLiteral("Megjegyzés sablonok"),
                QStringLiteral("html/accessories.html"));
    d.SetTable(QStringLiteral("memo_strings"), QStringLiteral("memo_strings"), QStringLiteral("id"),
               QStringLiteral("ID"));
    d.listSql = {
        QStringLiteral("select id, memo description, deleted,"),
        QStringLiteral("       case when deleted is null then 'N' else 'Y' end deleted_ind"),
        QStringLiteral("from memo_strings"),
        QStringLiteral("where prefix_group_id = :pgroup"),
        QStringLiteral("and deleted is null"),
    };
    d.filterLine = 4;
    TRegisterColumn deleted{QStringLiteral("DELETED_IND"), 1000267, QStringLiteral("Törölt")};
    deleted.checkBox = true;
    deleted.deletedOnly = true;
    d.columns = {{QStringLiteral("DESCRIPTION"), 1011726, QStringLiteral("Sablon"), true}, deleted};
    d.viewRight = QStringLiteral("service_params_view");
    d.editRight = QStringLiteral("service_params");
    d.relocateByExactText = true;
    d.hooks.setupWindow = [](TMasterRegisterForm &w) {
        w.b_list->hide();
        w.b_log->hide();
        // A template's cell shows its lines, up to ten.
        w.tv->OptionsView.SetCellAutoHeight(true);
        // With a line spacing of 16 the cap is 160 + 8 + 4 = 172 pixels: ten full lines, half a
        // line and a small margin.
        const int line = w.tv->fontMetrics().lineSpacing();
        w.tv->verticalHeader()->setMaximumSectionSize(10 * line + line / 2 + 4);
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        SetRegisterParam(query, QStringLiteral("pgroup"), static_cast<Tmemo_strings_frm &>(w).groupId);
    };
    // New and Modify edit the text in the text editor, not in an edit dialog.
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        if (action == TRegisterAction::Delete)
            return true;
        static_cast<Tmemo_strings_frm &>(w).EditTemplate(action == TRegisterAction::Modify);
        return false;
    };
    d.hooks.doubleClick = [](TMasterRegisterForm &w) {
        w.tv->setFocus();
        return true;
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) {
        return GetLangText(1011725, QStringLiteral("Megjegyzés sablonok")) + QStringLiteral(" - ") +
               QString::number(w.currentId);
    };
    d.logTitle = [](TMasterRegisterForm &) { return QString(); };
    return d;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &MemoStringsRegister()
{
    static const TRegisterDef def = msDef();
    return def;
}

} // namespace qiro::masterdata

Tmemo_strings_frm::Tmemo_strings_frm(QWidget *owner) : TMasterRegisterForm(MemoStringsRegister(), owner)
{
    m_memo = new TZMemo(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->hide();
}

void Tmemo_strings_frm::EditTemplate(bool modify)
{
    // The row test comes first, so no lock is requested without a row. From here on a Modify holds
    // the lock, and each way out has to release it.
    if (modify && (!HasCurrentRow() || !Lock_rec()))
        return;
    const int formerId = currentId;
    try {
        if (modify) {
            modifying = true;
            m_memo->setPlainText(CurrentValue(QStringLiteral("DESCRIPTION")).toString());
        } else {
            inserting = true;
            currentId = 0;
            m_memo->clear();
        }
        // Read back from the memo, not from the query, so that both sides of the comparison below
        // have passed through the same control and a mere conversion by it does not count as a
        // change.
        const QString before = m_memo->toPlainText();
        if (EditMemoInTextEditor(m_memo) != 0 && m_memo->toPlainText() != before) {
            const QVariantMap out =
                RunRegisterProc(QStringLiteral("write_memo_strings"),
                                {{QStringLiteral("pid"), modify ? QVariant(currentId) : QVariant()},
                                 {QStringLiteral("pprefix_group_id"), groupId},
                                 {QStringLiteral("pmemo"), m_memo->toPlainText()}},
                                {QStringLiteral("pid")});
            // The procedure hands back the id. For a new template, sent with a null pid, this is
            // how the window learns which row is now current.
            currentId = out.value(QStringLiteral("pid")).toInt();
            changed = true;
        } else {
            // Cancelled or unchanged: New has set currentId to 0, so the row that was current
            // before is restored.
            currentId = formerId;
        }
    } catch (const std::exception &e) {
        if (modify)
            Unlock_rec();
        inserting = false;
        currentId = formerId;
        ShowRegisterError(this, e);
        return;
    }
    if (modify)
        Unlock_rec();
    inserting = false;
    modifying = false;
    currentDescription.clear();
    try {
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    tv->setFocus();
}

int ChooseMemoTemplate(int group, int id, bool allowNew, bool allowModify, bool registerOnly, QString &text)
{
    // A working copy goes to the chooser, so the caller's text stays untouched unless a row is
    // really chosen.
    QString chosenText = text;
    TChooseResult result;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tmemo_strings_frm(owner); }, id, chosenText, allowNew, allowModify, nullptr,
        [&](TMasterRegisterForm &w) {
            static_cast<Tmemo_strings_frm &>(w).groupId = group;
            if (registerOnly)
                w.SetChooseMode(false);
        },
        &result);
    if (result.id > 0)
        text = result.row.value(QStringLiteral("DESCRIPTION")).toString();
    return chosen;
}

void Open_memo_strings()
{
    QString text;
    ChooseMemoTemplate(6, 0, true, true, true, text);
}
