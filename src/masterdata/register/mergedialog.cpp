/*
 * Builds a modal form around one TMergeDef and runs the merge it describes. RunMergeDialog fills
 * in the surviving record and starts the form; the record to remove arrives through the chooser
 * hook or the optional drop-down, and both end up in sourceId. OK checks the two ids, then the
 * definition's check hook, and then runs the stored procedure. The dialog is accepted only after
 * that call returns without an exception, so each refusal leaves it open with the user's input
 * intact.
 */
#include "masterdata/register/mergedialog.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

// Keeps its own copy of def, so the hooks stay callable for as long as the dialog lives. Neither
// id is known yet here: targetId is still 0 and is set after construction.
TMasterMergeDialog::TMasterMergeDialog(const TMergeDef &def, QWidget *owner) : TZForm(owner), m_def(def)
{
    SetName(m_def.objectName);
    setWindowTitle(GetLangText(1010616, QStringLiteral("Összevezetés")));
    auto *kept = new QGroupBox(m_def.targetCaptionId > 0 ? GetLangText(m_def.targetCaptionId, m_def.targetCaption)
                                                         : GetLangText(1005896, QStringLiteral("Megmaradó")),
                               this);
    ceTarget = new QLineEdit(kept);
    ceTarget->setObjectName(QStringLiteral("ceTarget"));
    ceTarget->setReadOnly(true);
    mTarget = new QPlainTextEdit(kept);
    mTarget->setObjectName(QStringLiteral("mTarget"));
    mTarget->setReadOnly(true);
    mTarget->setMaximumHeight(60);
    auto *keptLayout = new QVBoxLayout(kept);
    keptLayout->addWidget(ceTarget);
    keptLayout->addWidget(mTarget);

    auto *removed = new QGroupBox(m_def.sourceCaptionId > 0 ? GetLangText(m_def.sourceCaptionId, m_def.sourceCaption)
                                                            : GetLangText(1005897, QStringLiteral("Törlendő")),
                                  this);
    ceSource = new QLineEdit(removed);
    ceSource->setObjectName(QStringLiteral("ceSource"));
    ceSourceButton = new QToolButton(removed);
    ceSourceButton->setObjectName(QStringLiteral("ceSourceButton"));
    ceSourceButton->setText(QStringLiteral("..."));
    mSource = new QPlainTextEdit(removed);
    mSource->setObjectName(QStringLiteral("mSource"));
    mSource->setReadOnly(true);
    mSource->setMaximumHeight(60);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(ceSource, 1);
    // The drop-down is created only when the definition supplies a list, so dbcSource being null
    // is how the other methods recognise the typed-code mode.
    if (m_def.sourceList) {
        dbcSource = new TZDBLookupComboBox(removed);
        dbcSource->SetName(QStringLiteral("dbcSource"));
        dbcSource->SetKeyField(m_def.sourceKeyField);
        dbcSource->SetListField(m_def.sourceListField);
        dbcSource->SetNullValue(0);
        dbcSource->Required()->SetRequired(true);
        // A failure to load the list is reported here and does not leave the constructor, so the
        // dialog is still built and the chooser button can still be wired up.
        try {
            dbcSource->SetListSource(m_def.sourceList());
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
        // The text fields are hidden rather than left out because the chooser code reads ceSource
        // in both modes.
        ceSource->hide();
        mSource->hide();
        ceSourceButton->setText(QStringLiteral("&---"));
        sourceRow->addWidget(dbcSource, 1);
        // The drop-down's key is mirrored into sourceId, the value the merge uses. A key that does
        // not convert to an integer gives 0, which counts as nothing chosen.
        connect(dbcSource, &TZDBLookupControl::OnKeyValueChanged, this,
                [this] { sourceId = dbcSource->KeyValue().toInt(); });
    }
    sourceRow->addWidget(ceSourceButton);
    auto *removedLayout = new QVBoxLayout(removed);
    removedLayout->addLayout(sourceRow);
    removedLayout->addWidget(mSource);

    bOk = new TZButton(GetLangText(1004743, QStringLiteral("Összevezet")), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    // Push buttons in a QDialog are auto-default, so without this Enter in ceSource could press
    // one of them while it also ends the field's editing.
    bOk->setAutoDefault(false);
    bCancel = new TZButton(GetLangText(1005022, QStringLiteral("Mégsem")), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kept);
    layout->addWidget(removed);
    layout->addLayout(buttons);

    connect(ceSourceButton, &QToolButton::clicked, this, [this] { ceSourceButtonClick(); });
    // Typing invalidates the earlier choice, so a changed code cannot be merged under the old id.
    // textEdited is not emitted by setText, so a hook may fill in the field without losing the id.
    connect(ceSource, &QLineEdit::textEdited, this, [this] { sourceId = 0; });
    connect(ceSource, &QLineEdit::editingFinished, this, [this] { ceSourceExit(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// Passes the current id and the trimmed text to the hook. A result of 0 keeps the earlier choice:
// with sourceId 7 and a chooser that returns 0, sourceId stays 7.
void TMasterMergeDialog::ceSourceButtonClick()
{
    if (!m_def.chooseSource)
        return;
    // The chooser taking the focus ends the field's editing: that must not open a second one.
    if (m_choosing)
        return;
    m_choosing = true;
    int chosen = 0;
    try {
        chosen = m_def.chooseSource(*this, sourceId, ceSource->text().trimmed());
    } catch (...) {
        // The flag must also be cleared when the hook throws, or every later click would return
        // early.
        m_choosing = false;
        throw;
    }
    m_choosing = false;
    if (chosen > 0) {
        sourceId = chosen;
        if (dbcSource)
            dbcSource->SetKeyValue(chosen);
    }
}

// Runs on Enter as well as on loss of focus, since editingFinished covers both. The bCancel test
// lets the user leave the dialog without being sent to the chooser first.
void TMasterMergeDialog::ceSourceExit()
{
    // Leaving with text typed and no record chosen opens the chooser.
    if (sourceId <= 0 && !ceSource->text().trimmed().isEmpty() && !bCancel->hasFocus())
        ceSourceButtonClick();
}

// The result is false in every case, so a check hook can show its message and refuse in a single
// return statement.
bool TMasterMergeDialog::Refuse(int textId, const QString &text)
{
    AppMessageDlg(GetLangText(textId, text), mtWarning, mbOK);
    if (dbcSource)
        dbcSource->setFocus();
    else
        ceSource->setFocus();
    return false;
}

void TMasterMergeDialog::bOkClick()
{
    // Requiring a positive sourceId keeps two unset ids from being reported as the same record: 0
    // and 0 fall through to the next test, which says that no source is chosen.
    if (sourceId > 0 && sourceId == targetId) {
        Refuse(1005379, QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"));
        return;
    }
    if (sourceId <= 0) {
        Refuse(1005380, QStringLiteral("Nincs kiválasztva összevezetendő!"));
        return;
    }
    // Refuse is not used here because it would focus the source, and the source is not what is
    // missing.
    if (targetId <= 0) {
        AppMessageDlg(GetLangText(1005381, QStringLiteral("Nincs kiválasztva akire össze kell vezetni!")), mtWarning,
                      mbOK);
        return;
    }
    // The hook runs after the common tests, so it can rely on both ids being positive and
    // different.
    if (m_def.check && !m_def.check(*this))
        return;
    try {
        // A procedureParams hook replaces the standard pair entirely, so it must supply the ids
        // itself if the procedure needs them.
        if (m_def.procedureParams) {
            RunRegisterProc(m_def.procedure, m_def.procedureParams(*this));
        } else {
            TZRpcClientDBStoredProc sp;
            sp.SetOwner(this);
            sp.SetSession(RegisterSession());
            sp.SetStoredProcName(m_def.procedure);
            // Swapping these two would remove the wrong record: with targetId 12 and sourceId 7,
            // pNEW_ID is 12 and pOLD_ID is 7.
            sp.ParamByName(QStringLiteral("pNEW_ID")) = {QStringLiteral("pNEW_ID"), ftInteger,
                                                         qiro::ParamType::Input, targetId};
            sp.ParamByName(QStringLiteral("pOLD_ID")) = {QStringLiteral("pOLD_ID"), ftInteger,
                                                         qiro::ParamType::Input, sourceId};
            sp.ExecProc();
        }
    } catch (const Exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        // The first entry with a matching code wins. The list is searched before the general
        // -20900 case, so a definition can give that code its own text.
        for (const TMergeDef::TErrorText &known : m_def.errorTexts)
            if (known.code == code) {
                if (known.text.contains(QStringLiteral("%s")))
                    Tdata_mod::ShowOraErrorFormatted(e.Message(), code, known.textId, known.text);
                else
                    AppMessageDlg(GetLangText(known.textId, known.text), mtWarning, mbOK);
                return;
            }
        if (code == -20900) {
            Tdata_mod::ShowOraErrorFormatted(e.Message(), -20900, 0, QString());
            return;
        }
        // Errors with no dedicated text go to the application's handler, and the return keeps
        // accept() from being reached.
        TZAppEventsList::HandleException(this, e);
        return;
    }
    accept();
}

namespace qiro::masterdata {

// When create is given, def is not used here, so the factory must pass a definition to the dialog
// it builds. The returned dialog must be heap-allocated and is owned here; it is destroyed on
// return, so hooks must not keep a reference to it.
bool RunMergeDialog(const TMergeDef &def, int targetId, const QString &targetCode, const QString &targetText,
                    const std::function<TMasterMergeDialog *(QWidget *)> &create)
{
    QWidget *owner = QApplication::activeWindow();
    std::unique_ptr<TMasterMergeDialog> dialog(create ? create(owner) : new TMasterMergeDialog(def, owner));
    // The target has to be set before exec(), because the fields showing it are read-only and
    // bOkClick refuses a targetId of 0.
    dialog->targetId = targetId;
    dialog->ceTarget->setText(targetCode);
    dialog->mTarget->setPlainText(targetText);
    return dialog->exec() == QDialog::Accepted;
}

} // namespace qiro::masterdata
