/*
 * Runs a modal dialog that merges one worker into another through the stored procedure
 * CONCATENATE_USER. The constructor fixes the surviving worker's id and shows that worker
 * read-only, ChooseSource sets the id of the worker to be removed, and b_okClick checks both ids
 * before it calls the server. What gets merged is decided by m_sourceId and m_targetId; the text
 * in the source field is only a search text for the picker. The dialog is accepted only after the
 * procedure has returned without an exception, and ShowWorkerAbridgement passes that outcome on as
 * true.
 */
#include "admin/workerabridgement.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// A targetId of 0 or less skips the query, so the target fields stay empty and b_okClick later
// refuses a target of 0. A query that fails is reported here and the dialog still opens.
Tworker_abridgement_frm::Tworker_abridgement_frm(QWidget *owner, int targetId) : TZForm(owner), m_targetId(targetId)
{
    SetName(QStringLiteral("worker_abridgement_frm"));
    setWindowTitle(GetLangText(1010616, QStringLiteral("Összevezetés")));
    ceSourceObject = new TZEdit(this);
    ceSourceObject->setObjectName(QStringLiteral("ceSourceObject"));
    ceSourceButton = new TZButton(QStringLiteral("..."), this);
    ceSourceButton->setObjectName(QStringLiteral("ceSourceButton"));
    ceSourceButton->setAutoDefault(false);
    ceTargetObject = new TZEdit(this);
    ceTargetObject->setObjectName(QStringLiteral("ceTargetObject"));
    ceTargetObject->setReadOnly(true);
    mTargetObject = new QPlainTextEdit(this);
    mTargetObject->setObjectName(QStringLiteral("mTargetObject"));
    mTargetObject->setReadOnly(true);
    b_ok = new TZButton(GetLangText(1004743, QStringLiteral("Összevezet")), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new TZButton(GetLangText(1005022, QStringLiteral("Mégsem")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));

    auto *source = new QGroupBox(GetLangText(2204969, QStringLiteral("Törlendő")), this);
    auto *sourceRow = new QHBoxLayout(source);
    sourceRow->addWidget(ceSourceObject, 1);
    sourceRow->addWidget(ceSourceButton);
    auto *target = new QGroupBox(GetLangText(2204968, QStringLiteral("Megmaradó")), this);
    auto *targetBox = new QVBoxLayout(target);
    targetBox->addWidget(ceTargetObject);
    targetBox->addWidget(mTargetObject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(source);
    layout->addWidget(target, 1);
    layout->addLayout(buttons);
    resize(460, 300);

    connect(ceSourceButton, &QPushButton::clicked, this, [this] { ChooseSource(); });
    // textEdited fires for typing only, not for setText. Typing therefore drops an id picked
    // earlier, while the name that ChooseSource writes into the field leaves the id alone.
    connect(ceSourceObject, &QLineEdit::textEdited, this, [this] { m_sourceId = 0; });
    // Leaving the field or pressing Enter in it with a text but no id opens the picker on that
    // text. The isVisible test keeps the picker from opening while the dialog is hidden or not yet
    // shown.
    connect(ceSourceObject, &QLineEdit::editingFinished, this, [this] {
        if (!ceSourceObject->text().isEmpty() && m_sourceId == 0 && isVisible())
            ChooseSource();
    });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });

    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && targetId > 0) {
        try {
            TZRpcClientDBQuery q;
            q.SetSession(dm->GetAppSession());
            q.SetSql({QStringLiteral("select paramsname('CUS_TITLE', :plang, l.cus_title_id) title, l.cus_link_name,"),
                      QStringLiteral("  trim(l.cus_link_postcode||' '||l.cus_link_city) city, l.cus_link_address, "
                                     "trim(l.phone||' '||l.pmobil) phones, l.pfax"),
                      QStringLiteral("from cus_link l where l.cus_link_id = :pcus_link_id")});
            // The query's language numbers start one higher than language_id: a language_id of 0
            // is sent as 1.
            q.ParamByName(QStringLiteral("plang"))->value = dm->CurrentLanguageData().language_id + 1;
            q.ParamByName(QStringLiteral("plang"))->dataType = ftInteger;
            q.ParamByName(QStringLiteral("pcus_link_id"))->value = targetId;
            q.ParamByName(QStringLiteral("pcus_link_id"))->dataType = ftInteger;
            q.Open();
            if (!q.IsEmpty()) {
                const QString title = q.FieldByName(QStringLiteral("title"))->AsString();
                const QString name = q.FieldByName(QStringLiteral("cus_link_name"))->AsString();
                // The title goes in front of the name only when there is one, so a worker without
                // a title gets no leading space.
                ceTargetObject->setText(title.isEmpty() ? name : title + u' ' + name);
                QString phones = q.FieldByName(QStringLiteral("phones"))->AsString();
                const QString fax = q.FieldByName(QStringLiteral("pfax"))->AsString();
                if (!fax.isEmpty())
                    phones += QStringLiteral(" Fax: ") + fax;
                mTargetObject->setPlainText(q.FieldByName(QStringLiteral("city"))->AsString() + u'\n' +
                                            q.FieldByName(QStringLiteral("cus_link_address"))->AsString() + u'\n' +
                                            phones);
            }
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
    FinishCreate();
}

// Passes the typed text to ChooseWorker and keeps the id it returns. An id of 0 means nothing was
// chosen: the text stays as typed but m_sourceId is cleared, so b_okClick will refuse it.
void Tworker_abridgement_frm::ChooseSource()
{
    // Leaving the field for the picker's window must not open a second one.
    if (m_choosing)
        return;
    m_choosing = true;
    QString name;
    const int id = ChooseWorker(0, ceSourceObject->text(), false, true, &name, nullptr, nullptr, false, true, 0,
                                QString());
    if (id != 0) {
        ceSourceObject->setText(name);
        m_sourceId = id;
    } else {
        m_sourceId = 0;
    }
    m_choosing = false;
}

// Goes through the refusals in order, and the first that applies shows its message, moves the
// focus and ends the method with the dialog still open. The merge runs only when both ids are set,
// differ from each other, and the source is not the logged-in user.
void Tworker_abridgement_frm::b_okClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    auto refuse = [](int id, const QString &text, QWidget *focus) {
        AppMessageDlgByID(id, mtError, mbOK, text);
        focus->setFocus();
    };
    if (m_sourceId == m_targetId)
        return refuse(1005379, QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"), ceSourceObject);
    if (dm && m_sourceId == dm->LoggedUserData().id)
        return refuse(2204966, QStringLiteral("A törlendő dolgozó nem lehet a bejelentkezett ügyintéző!"),
                      ceSourceObject);
    if (m_sourceId == 0)
        return refuse(1005380, QStringLiteral("Nincs kiválasztva összevezetendő!"), ceSourceObject);
    if (m_targetId == 0)
        return refuse(1005381, QStringLiteral("Nincs kiválasztva akire össze kell vezetni!"), ceTargetObject);
    try {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(dm->GetAppSession());
        sp.SetStoredProcName(QStringLiteral("CONCATENATE_USER"));
        sp.ParamByName(QStringLiteral("pOLD_ID")) = {QStringLiteral("pOLD_ID"), ftInteger, qiro::ParamType::Input,
                                                     m_sourceId};
        sp.ParamByName(QStringLiteral("pNEW_ID")) = {QStringLiteral("pNEW_ID"), ftInteger, qiro::ParamType::Input,
                                                     m_targetId};
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        QString userPart;
        // Error -20900 lies in the range Oracle leaves to an application's own errors, so its text
        // is shown in the merge message. Every other database error goes to the general handler.
        // Either way the dialog stays open and the merge can be tried again.
        if (Tdata_mod::OraErrorUserPart(e.Message(), -20900, userPart)) {
            Tdata_mod::ShowOraErrorFormatted(e.Message(), -20900, 1000996,
                                             QStringLiteral("Az összevezetés nem hajtható végre: %s (%s, %s)"));
            return;
        }
        TZAppEventsList::HandleException(this, e);
        return;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    AppMessageDlgByID(2204967, mtInformation, mbOK,
                      QStringLiteral("A kijelölt Dolgozók / Felhasználók összevezetése sikeresen befejeződött!"));
    accept();
}

// Blocks until the dialog closes. Cancelling gives false; true means b_okClick reached accept(),
// so a caller can use it to decide whether to reload its data.
bool ShowWorkerAbridgement(QWidget *owner, int targetId)
{
    Tworker_abridgement_frm form(owner, targetId);
    return form.ShowModal() == QDialog::Accepted;
}
