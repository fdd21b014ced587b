/*
 * Asks which copy or print format of a repair order to print and returns the answer as one
 * integer. The constructor offers three radio buttons and, if a system parameter allows it, a list
 * of formats read from the database. Picking a format switches the radio buttons off through
 * FormatChanged, and btn_OkClick lets a picked format win over them. ChooseWorkformPrintFormat
 * runs the dialog and reads Result(), which stays 0 unless the OK button was used.
 */
#include "repairorder/workform/printformatchoice.h"

#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::repairorder;

Tchoose_wkf_format_frm::Tchoose_wkf_format_frm(bool customerCopy, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("choose_wkf_format_frm"));
    setWindowTitle(WfText(0, "Kérem válasszon nyomtatási formátumot!"));
    Tdata_mod *dm = WfDm();
    auto *layout = new QVBoxLayout(this);
    rb_customer = new QRadioButton(WfText(0, "Ügyfél példány"), this);
    rb_customer->setObjectName(QStringLiteral("rb_customer"));
    rb_service = new QRadioButton(WfText(0, "Szervíz példány"), this);
    rb_service->setObjectName(QStringLiteral("rb_service"));
    rb_reclamation = new QRadioButton(WfText(0, "Reklamációs példány"), this);
    rb_reclamation->setObjectName(QStringLiteral("rb_reclamation"));
    for (QRadioButton *b : {rb_customer, rb_service, rb_reclamation})
        layout->addWidget(b);
    // Only the customer copy can be preselected; with customerCopy false no radio button starts
    // checked.
    rb_customer->setChecked(customerCopy);
    p_format = new QWidget(this);
    p_format->setObjectName(QStringLiteral("p_format"));
    auto *formatRow = new QHBoxLayout(p_format);
    l_format = new QLabel(WfText(0, "Formátum"), p_format);
    l_format->setObjectName(QStringLiteral("l_format"));
    invoice_dbcb_voucher_format = new TZDBLookupComboBox(p_format);
    invoice_dbcb_voucher_format->setObjectName(QStringLiteral("invoice_dbcb_voucher_format"));
    formatRow->addWidget(l_format);
    formatRow->addWidget(invoice_dbcb_voucher_format, 1);
    layout->addWidget(p_format);
    auto *buttons = new QHBoxLayout;
    btn_Ok = new TZButton(WfText(0, "&Rendben"), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new TZButton(WfText(0, "&Mégsem"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    buttons->addStretch();
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);

    // -1 stands for no format picked. It is set before the change signal is connected and stays in
    // force when the list is hidden, so btn_OkClick then goes by the radio buttons.
    invoice_dbcb_voucher_format->SetKeyValue(-1);
    if (dm && dm->GetSysParamFlag(QStringLiteral("wkf_choose_format_enabled"))) {
        // The repair-order print formats in force (document type 6), by document type.
        m_formats = std::make_unique<TZRpcClientDBQuery>();
        q_biz_formatum = m_formats.get();
        q_biz_formatum->SetSession(qiro::masterdata::RegisterSession());
        // The outer join (+) keeps a format even when its document type has no row in biz_tipus.
        // Formats with befejez filled are left out. The description joins the type's name in the
        // user's language and the format's name with " - ", and FORM_ID, which becomes the list's
        // key, comes in through bf.*.
        q_biz_formatum->SetSql(
            {QStringLiteral("select bf.*, paramsname('biz_tipus', :lang, bt.bizt_id) || ' - ' || "
                            "bf.form_nev description"),
             QStringLiteral("  from biz_tipus bt, biz_formatum bf"),
             QStringLiteral(" where bt.bizt_id(+) = bf.bizt_id"),
             QStringLiteral("   and bf.befejez is null and bf.bizt_id = 6"),
             QStringLiteral(" order by bt.bizt_nev")});
        // The language has to be bound before Open(), as the query uses :lang to name the document
        // type.
        qiro::Param *lang = q_biz_formatum->ParamByName(QStringLiteral("lang"));
        lang->dataType = ftInteger;
        lang->value = WfLangId();
        q_biz_formatum->Open();
        m_source = std::make_unique<TDataSource>();
        m_source->SetDataSet(q_biz_formatum);
        invoice_dbcb_voucher_format->SetListSource(m_source.get());
        invoice_dbcb_voucher_format->SetKeyField(QStringLiteral("FORM_ID"));
        invoice_dbcb_voucher_format->SetListField(QStringLiteral("DESCRIPTION"));
    } else {
        p_format->hide();
    }
    // Hidden when the parameter is off, and also when there is no data module to ask.
    rb_reclamation->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("wkf_reclamationcopy_enabled")));
    connect(invoice_dbcb_voucher_format, &TZDBLookupControl::OnKeyValueChanged, this,
            [this] { FormatChanged(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] {
        m_result = 0;
        reject();
    });
    adjustSize();
}

// Defined here because the unique_ptr members need the complete query and data source types, which
// the header only declares by name.
Tchoose_wkf_format_frm::~Tchoose_wkf_format_frm() = default;

// Makes the format and the copies exclude each other: once a format is picked, no copy stays
// checked and none can be clicked.
void Tchoose_wkf_format_frm::FormatChanged()
{
    // Zero, a negative key and an empty value (which converts to 0) all mean no format, so the
    // copies are left as they are.
    if (invoice_dbcb_voucher_format->KeyValue().toInt() <= 0)
        return;
    for (QRadioButton *b : {rb_customer, rb_service, rb_reclamation}) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the moment of clearing.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        b->setEnabled(false);
    }
}

void Tchoose_wkf_format_frm::btn_OkClick()
{
    // A format key above 0 is the result itself: key 42 gives 42. With key -1 the radio buttons
    // decide, so a checked service copy gives 2.
    const int format = invoice_dbcb_voucher_format->KeyValue().toInt();
    if (format > 0)
        m_result = format;
    else
        m_result = rb_customer->isChecked() ? 1 : rb_service->isChecked() ? 2 : 3;
    accept();
}

int ChooseWorkformPrintFormat(bool customerCopy)
{
    Tchoose_wkf_format_frm dialog(customerCopy, QApplication::activeWindow());
    // The return value of exec() can be ignored, because closing the dialog in any way but OK
    // leaves the result at 0.
    dialog.exec();
    return dialog.Result();
}
