#include "vehicles/basictypes/basictypemerge.h"

#include "base/langtext.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "rpc/sqlparams.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcabrpickers.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using qiro::vehicles::TBasicType;
using namespace qiro::masterdata;

namespace {

struct BtmKind
{
    TBasicType type;
    const char *procedure;
    int captionId;
    const char *caption;
};

const BtmKind btmKinds[] = {
    {TBasicType::Model, "ncar_model_merge", 2200086, "Modell összevezetés"},
    {TBasicType::ModelYear, "ncar_model_year_merge", 2200087, "Modell év összevezetés"},
    {TBasicType::Type, "ncar_type_merge", 2200089, "Felszereltség összevezetés"},
    {TBasicType::Design, "ncar_design_merge", 2200090, "Kivitel összevezetés"},
    {TBasicType::MotorType, "ncar_motortype_merge", 2200088, "Motortípus összevezetés"},
    {TBasicType::Drive, "ncar_drive_merge", 2200096, "Hajtás összevezetés"},
    {TBasicType::Gear, "ncar_gear_merge", 2200094, "Sebességváltó összevezetés"}};

QString btmText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

QString BasicTypeDetailLines(TBasicType type, const QVariantMap &row)
{
    QStringList lines;
    const auto line = [&](int id, const char *label, const QVariant &value) {
        const QString v = value.toString().trimmed();
        if (!v.isEmpty())
            lines << QStringLiteral("%1: %2").arg(btmText(id, label), v);
    };
    const QString idField = BasicTypeRegister(type).idField;
    lines << QStringLiteral("%1: %2").arg(btmText(2200095, "Azonosító"), row.value(idField).toString());
    if (type == TBasicType::MotorType)
        lines << MotorTypeDetailLines(row);
    line(2200093, "Megjegyzés", row.value(QStringLiteral("MEMO")));
    line(2200064, "Törölt", row.value(QStringLiteral("DELETED")));
    if (type != TBasicType::ModelYear && type != TBasicType::Gear && type != TBasicType::Drive)
        line(2102046, "Szervíz", row.value(QStringLiteral("FROM_SERVICE")));
    return lines.join(u'\n');
}

TBasicTypeMergeDialog::TBasicTypeMergeDialog(TBasicType type, QWidget *owner) : TZForm(owner), Type(type)
{
    auto *layout = new QVBoxLayout(this);
    const bool fuel = type == TBasicType::Fuel;
    const auto side = [&](QGroupBox *&box, TZComboEdit *&edit, QPlainTextEdit *&memo, const char *boxName,
                          const char *editName, const char *memoName, int captionId, const char *caption) {
        box = new QGroupBox(btmText(captionId, caption), this);
        box->setObjectName(QLatin1String(boxName));
        auto *form = new QVBoxLayout(box);
        edit = new TZComboEdit(box);
        edit->setObjectName(QLatin1String(editName));
        memo = new QPlainTextEdit(box);
        memo->setObjectName(QLatin1String(memoName));
        memo->setReadOnly(true);
        memo->setMaximumHeight(90);
        form->addWidget(edit);
        form->addWidget(memo);
        layout->addWidget(box);
    };
    side(gbTarget, ceTarget, mTarget, fuel ? "gbTargetObject" : "gbTarget", fuel ? "ceTargetObject" : "ceTarget",
         fuel ? "mTargetObject" : "mTarget", fuel ? 2204968 : 2200082, fuel ? "Megmaradó" : "Megmaradó rekord");
    side(gbSource, ceSource, mSource, fuel ? "gbSourceObject" : "gbSource", fuel ? "ceSourceObject" : "ceSource",
         fuel ? "mSourceObject" : "mSource", fuel ? 2204969 : 2200083, fuel ? "Törlendő" : "Törlendő rekord");
    ceTarget->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    bOk = new TZButton(btmText(1004743, "Összevezet"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bCancel = new TZButton(btmText(1005022, "Mégsem"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    buttons->addStretch();
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    layout->addLayout(buttons);
    connect(ceSource, &TZCustomComboEdit::OnButtonClick, this, [this] { ceSourceButtonClick(); });
    connect(ceSource, &QLineEdit::textEdited, this, [this, fuel] {
        SourceId = 0;
        if (!fuel)
            mSource->clear();
    });
    connect(ceSource, &QLineEdit::editingFinished, this, [this] { ceSourceExit(); });
    connect(bOk, &QPushButton::clicked, this, [this] {
        bOk->setFocus();
        ceSourceExit();
        bOkClick();
    });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TBasicTypeMergeDialog::ceSourceButtonClick()
{
    if (m_choosing)
        return;
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    if (Type != TBasicType::Fuel) {
        // The catalogue's own picker, with the list always shown (the record to delete
        // is chosen on purpose, never taken as the single match), the engine data
        // among the lines and no second merge from inside the chooser.
        mSource->clear();
        TAbrPickOptions options;
        options.alwaysShowList = true;
        options.engineDetails = true;
        options.hideMerge = true;
        QStringList lines;
        int id = 0;
        if (PickBasicTypeAbr(Type, ceSource, true, id, lines, options)) {
            SourceId = id;
            mSource->setPlainText(lines.join(u'\n'));
        }
        return;
    }
    QString name = ceSource->text();
    qiro::vehicles::TBasicTypeOptions options;
    options.allowModify = true;
    options.showMerge = false;
    options.alwaysShowList = true;
    const int id = qiro::vehicles::ChooseBasicType(Type, 0, name, options);
    if (id > 0 && !RegisterQueryRow(QStringLiteral("select fuel_code from fuel where fuel_id = :id and fuel_code "
                                                   "is not null"),
                                    {{QStringLiteral("id"), id}})
                       .isEmpty()) {
        AppMessageDlg(btmText(2205003, "Alapértelmezett rekord nem törölhető!"), mtWarning, mbOK);
        SourceId = 0;
        ceSource->setFocus();
        return;
    }
    if (id <= 0)
        return;
    SourceId = id;
    ceSource->setText(name);
}

void TBasicTypeMergeDialog::ceSourceExit()
{
    if (SourceId == 0 && !ceSource->text().trimmed().isEmpty() && !m_inExit && !m_choosing) {
        m_inExit = true;
        ceSourceButtonClick();
        m_inExit = false;
    }
}

bool TBasicTypeMergeDialog::runMerge(bool warningsFormatted)
{
    TZRpcClientDBStoredProc sp;
    sp.SetOwner(this);
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(Procedure);
    sp.ParamByName(QStringLiteral("pOLD_ID")) = {QStringLiteral("pOLD_ID"), ftInteger, qiro::ParamType::Input, SourceId};
    sp.ParamByName(QStringLiteral("pNEW_ID")) = {QStringLiteral("pNEW_ID"), ftInteger, qiro::ParamType::Input, TargetId};
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (!warningsFormatted || code != -20900)
            TZAppEventsList::HandleException(this, e);
        else
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        return false;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    AppMessageDlg(btmText(2205007, "A kijelölt rekordok összevezetése sikeresen befejeződött!"), mtInformation, mbOK);
    accept();
    return true;
}

Tfrm_basic_type::Tfrm_basic_type(TBasicType type, QWidget *owner) : TBasicTypeMergeDialog(type, owner)
{
    setObjectName(QStringLiteral("frm_basic_type"));
    setWindowTitle(btmText(0, "Kistörzs összevezetés"));
    for (const BtmKind &k : btmKinds)
        if (k.type == type) {
            Procedure = QString::fromLatin1(k.procedure);
            setWindowTitle(btmText(k.captionId, k.caption));
        }
}

void Tfrm_basic_type::bOkClick()
{
    const auto required = [](QGroupBox *box) {
        AppMessageDlg(GetLangText(2205198, QStringLiteral("%s kötelező!")).replace(QStringLiteral("%s"), box->title()),
                      mtWarning, mbOK);
    };
    if (TargetId == 0) {
        required(gbTarget);
        if (ceTarget->isEnabled())
            ceTarget->setFocus();
        return;
    }
    if (SourceId == 0) {
        required(gbSource);
        ceSource->setFocus();
        return;
    }
    if (SourceId == TargetId) {
        AppMessageDlg(btmText(4000032, "A \"Megmaradó rekord\" és \"Törlendő rekord\" nem lehet azonos!"), mtWarning,
                      mbOK);
        ceSource->setFocus();
        return;
    }
    runMerge(false);
}

Tfuel_abridgement_frm::Tfuel_abridgement_frm(QWidget *owner) : TBasicTypeMergeDialog(TBasicType::Fuel, owner)
{
    setObjectName(QStringLiteral("fuel_abridgement_frm"));
    setWindowTitle(btmText(0, "Üzemanyag összevezetés"));
    Procedure = QStringLiteral("CONCATENATE_FUEL");
}

void Tfuel_abridgement_frm::bOkClick()
{
    if (SourceId != 0 && SourceId == TargetId) {
        AppMessageDlg(btmText(2205004, "A \"Megmaradó\" és \"Törlendő\" rekord azonos!"), mtWarning, mbOK);
        ceSource->setFocus();
        return;
    }
    if (SourceId == 0) {
        AppMessageDlg(btmText(2205005, "Nincs kiválasztva a \"Törlendő\" rekord!"), mtWarning, mbOK);
        ceSource->setFocus();
        return;
    }
    if (TargetId == 0) {
        AppMessageDlg(btmText(2205006, "Nincs kiválasztva a \"Megmaradó\" rekord!"), mtWarning, mbOK);
        ceTarget->setFocus();
        return;
    }
    runMerge(true);
}

bool MergeFuel(int keepId, const QString &keepName)
{
    Tfuel_abridgement_frm dialog(QApplication::activeWindow());
    dialog.TargetId = keepId;
    dialog.ceTarget->setText(keepName);
    return dialog.exec() == QDialog::Accepted;
}

bool ShowBasicTypeMerge(TBasicType type, int keepId, const QString &keepName, const QString &detailLines)
{
    if (!EnsureDmVHC())
        return false;
    Tfrm_basic_type dialog(type, QApplication::activeWindow());
    if (dialog.Procedure.isEmpty()) {
        ShowProgramError(QStringLiteral("Invalid input form: %1").arg(BasicTypeRegister(type).objectName));
        return false;
    }
    dialog.TargetId = keepId;
    dialog.ceTarget->setText(keepName);
    dialog.mTarget->setPlainText(detailLines);
    return dialog.exec() == QDialog::Accepted;
}

void BasicTypeMergeClick(TBasicType type, TMasterRegisterForm &window)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString right = type == TBasicType::Fuel ? QStringLiteral("service_params") : QStringLiteral("car_params");
    if (!dm || !dm->CheckRight(right) || !window.HasCurrentRow())
        return;
    const QVariantMap row = window.CurrentRow();
    const TRegisterDef &def = BasicTypeRegister(type);
    const int id = row.value(def.idField).toInt();
    const QString name = row.value(def.descriptionField).toString();
    if (type == TBasicType::Fuel) {
        if (MergeFuel(id, name))
            window.RefreshList();
        return;
    }
    const bool merged = ShowBasicTypeMerge(type, id, name, BasicTypeDetailLines(type, row));
    AppMessageDlg(merged ? btmText(2200091, "Az összevezetés megtörtént.") : btmText(2200092, "Az összevezetés nem történt meg."),
                  mtInformation, mbOK);
    window.RefreshList();
}
