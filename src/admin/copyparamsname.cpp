/*
 * Shows a dialog with a source and a target language and, on OK, runs the server procedure
 * PARAMS_NAME_RENDER on the chosen back end, once or once per direction. OK does not close the
 * window by itself: its click handler checks the target, runs the copy and accepts only after
 * success. The procedure object is the data module's shared one when that module exists, so each
 * run sets it up anew and its back end goes to "default" afterwards.
 */
#include "admin/copyparamsname.h"

#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "framework/ui/globaldata.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

// The choices come from the base data module's language list; the box shows the description, while
// its key value is the lang_id sent to the server. Without that module the box gets no list.
TZDBLookupComboBox *cpnLanguageBox(QWidget *parent, const char *name)
{
    auto *box = new TZDBLookupComboBox(parent);
    box->SetName(QString::fromLatin1(name));
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        box->SetListSource(base->GetLanguageDS());
    box->SetKeyField(QStringLiteral("lang_id"));
    box->SetListField(QStringLiteral("description"));
    return box;
}

} // namespace

Tcopy_paramsname_frm::Tcopy_paramsname_frm(const QString &backendName, QWidget *owner)
    : TZForm(owner), m_backendName(backendName)
{
    SetName(QStringLiteral("copy_paramsname_frm"));
    setWindowTitle(GetLangText(1012555, QStringLiteral("Törzs adatok megnevezéseinek másolása")));
    dbc_source = cpnLanguageBox(this, "dbc_source");
    dbc_target = cpnLanguageBox(this, "dbc_target");
    chk_copy = new QCheckBox(GetLangText(0, QStringLiteral("Mindkét irányba")), this);
    chk_copy->setObjectName(QStringLiteral("chk_copy"));
    QHBoxLayout *buttons = CreateOkCancelRow(this, &BitBtn13, &BitBtn14);
    BitBtn13->setObjectName(QStringLiteral("BitBtn13"));
    BitBtn14->setObjectName(QStringLiteral("BitBtn14"));
    // The OK button runs the copy; it closes the window only after it.
    BitBtn13->SetModalResult(0);
    connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });

    auto *grid = new QGridLayout;
    auto *sourceLabel = new QLabel(GetLangText(0, QStringLiteral("Forrás")), this);
    sourceLabel->setBuddy(dbc_source);
    auto *targetLabel = new QLabel(GetLangText(0, QStringLiteral("cél")), this);
    targetLabel->setBuddy(dbc_target);
    grid->addWidget(sourceLabel, 0, 0);
    grid->addWidget(dbc_source, 0, 1);
    grid->addWidget(targetLabel, 1, 0);
    grid->addWidget(dbc_target, 1, 1);
    grid->addWidget(chk_copy, 2, 1);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(360, 150);

    // The server counts languages from 1; without an active language the first one.
    const TZLanguageSource *source = GetLanguageSource();
    // Active language 0 becomes key 1 and 2 becomes 3, while -1 or no source gives 1. The target
    // gets no key here, so the user has to choose it before the copy runs.
    dbc_source->SetKeyValue(source && source->ActiveLanguage() >= 0 ? source->ActiveLanguage() + 1 : 1);
    FinishCreate();
}

Tcopy_paramsname_frm::~Tcopy_paramsname_frm()
{
    // The list source comes from the base data module, not from this window, so both boxes let go
    // of it while they still exist.
    dbc_source->SetListSource(nullptr);
    dbc_target->SetListSource(nullptr);
}

void Tcopy_paramsname_frm::BitBtn13Click()
{
    const int target = dbc_target->KeyValue().toInt();
    // An empty choice converts to 0 and ends here, with the focus on the target box.
    if (target <= 0) {
        TZLanguageSource *source = GetLanguageSource();
        QString text;
        if (source && source->HasTextID(1004536))
            text = source->GetTextByID(1004536);
        if (text.isEmpty())
            text = QStringLiteral("Válassza ki a cél nyelvet!");
        if (TZGlobalData *global = TZGlobalData::Instance())
            global->ShowMessage(text);
        else
            AppMessageDlg(text, mtInformation, mbOK);
        dbc_target->setFocus();
        return;
    }
    const int sourceLanguage = dbc_source->KeyValue().toInt();
    try {
        Tdata_mod *dm = Tdata_mod::Instance();
        TZRpcClientDBStoredProc local;
        TZRpcClientDBStoredProc *sp = dm ? dm->stpCommon() : &local;
        // The parameters are cleared on every run, since the shared object may still hold those of
        // another procedure.
        auto run = [&](int from, int to) {
            sp->SetStoredProcName(QStringLiteral("PARAMS_NAME_RENDER"));
            sp->SetBackendName(m_backendName);
            sp->Params().clear();
            sp->ParamByName(QStringLiteral("pSOURCE_LANGUAGE_ID")) = {QStringLiteral("pSOURCE_LANGUAGE_ID"), ftInteger,
                                                                     qiro::ParamType::Input, from};
            sp->ParamByName(QStringLiteral("pTARGET_LANGUAGE_ID")) = {QStringLiteral("pTARGET_LANGUAGE_ID"), ftInteger,
                                                                     qiro::ParamType::Input, to};
            sp->ExecProc();
        };
        // The destructor also runs when a call throws, before the catch block, so a failed copy
        // does not leave the shared procedure on m_backendName. Declared after local, reset goes
        // first, while sp still points to a living object.
        struct BackendReset
        {
            TZRpcClientDBStoredProc *sp;
            ~BackendReset() { sp->SetBackendName(QStringLiteral("default")); }
        } reset{sp};
        run(sourceLanguage, target);
        // With source 1 and target 3 the calls are 1 to 3, then 3 to 1. If the first throws, the
        // second is not made and the window stays open.
        if (chk_copy->isChecked())
            run(target, sourceLanguage);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    accept();
}

void CopyMasterDataNames(const QString &backendName)
{
    Tcopy_paramsname_frm form(backendName, QApplication::activeWindow());
    form.exec();
}
