// The queries, the spare components, the date holders and the serial port that the
// global data module lends to the routines of the whole program.

#include "shell/datamod.h"

#include "base/logger.h"
#include "base/serialport.h"
#include "controls/zdateedit.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"


// Sets up components that already exist as members: the loop gives each query its name, owner,
// session and SQL, and the lines after it do the rest. No query is opened here. m_session is
// handed over as it stands at this call, so it has to be set beforehand.
void Tdata_mod::createComponents()
{
    // The table borrows plain pointers, so ownership stays with the members. In the first
    // statement the union takes its column names from the first select, which is why only that one
    // has aliases; the other selects must keep the same four columns in the same order. An article
    // with a purchase multiplier of 12 and no package unit yields a row with mp 1 and a row with
    // mp 12, plus the supplier row if there is one.
    const struct
    {
        TZRpcClientDBQuery *query;
        const char *name;
        QStringList sql;
    } queries[] = {
        {m_qArtUnit.get(),
         "q_art_unit",
         // The store unit, the purchase and package units (when set) with their
         // multipliers, and the supplier's unit of a supplier's part number.
         {QStringLiteral("select a.unit_id store_unit_id, a.unit_id art_unit_id, 1 mp,"),
          QStringLiteral("       paramsname('ART_UNIT', :langid, a.unit_id) description"),
          QStringLiteral("from article a where a.art_id = :artid"), QStringLiteral("union all"),
          QStringLiteral("select a.unit_id, a.purchase_unit_id, a.purchase_mp,"),
          QStringLiteral("       paramsname('ART_UNIT', :langid, a.purchase_unit_id)"),
          QStringLiteral("from article a where a.art_id = :artid and a.purchase_unit_id is not null"),
          QStringLiteral("union all"), QStringLiteral("select a.unit_id, a.package_unit_id, a.package_mp,"),
          QStringLiteral("       paramsname('ART_UNIT', :langid, a.package_unit_id)"),
          QStringLiteral("from article a where a.art_id = :artid and a.package_unit_id is not null"),
          QStringLiteral("union all"),
          QStringLiteral("select sup_art_unit(:pcus, :artnumber), sup_art_unit(:pcus, :artnumber), 1,"),
          QStringLiteral("       paramsname('ART_UNIT', :langid, sup_art_unit(:pcus, :artnumber))"),
          QStringLiteral("from dual where sup_art_unit(:pcus, :artnumber) is not null")}},
        {m_listForm.get(),
         "list_form",
         {QStringLiteral("select bizf_id, seq_id, lista_nev, lista_bin, spr_nev"),
          QStringLiteral("from biz_lista where bizf_id = :pid"), QStringLiteral("order by spr_nev, seq_id")}},
        // The labels of the layout's sections.
        {m_qryCimkek.get(),
         "QryCimkek",
         {QStringLiteral("select m.formm_id, m.ertek, m.hossz_ell, m.formm_tipus, m.forms_id, s.spr_nev"),
          QStringLiteral("from biz_mezo m, biz_szekcio s"),
          QStringLiteral("where s.forms_id = m.forms_id and s.form_id = :pid"),
          QStringLiteral("order by s.spr_nev")}},
        {m_qVerifyWarrantyPrepare.get(),
         "q_verify_warranty_prepare",
         VerifyWarrantyPrepareSql()},
    };
    for (const auto &q : queries) {
        q.query->Name = QString::fromLatin1(q.name);
        q.query->SetOwner(this);
        q.query->SetSession(m_session);
        q.query->SetSql(q.sql);
    }
    m_dsArtUnit->SetDataSet(m_qArtUnit.get());
    // No procedure name is set here, so whoever uses this component must set one before running
    // it.
    m_spPipe->Name = QStringLiteral("sp_pipe");
    m_spPipe->SetOwner(this);
    m_spPipe->SetSession(m_session);
    m_qd->Name = QStringLiteral("qd");
    m_qd->SetOwner(this);
}

// The editor is created on the first call and then kept. Callers share this one object, so a date
// left by one routine is still there for the next. The pointer is borrowed and must not be
// deleted.
TZDateEdit *Tdata_mod::medFrom()
{
    if (!m_medFrom)
        m_medFrom = std::make_unique<TZDateEdit>();
    return m_medFrom.get();
}

// Works like medFrom() but with its own object; creating one does not create the other.
TZDateEdit *Tdata_mod::medTo()
{
    if (!m_medTo)
        m_medTo = std::make_unique<TZDateEdit>();
    return m_medTo.get();
}

// Creates the port on first use and returns null if that fails. m_com then stays empty, so the
// next call tries again.
ISerialPort *Tdata_mod::Tcom_1()
{
    if (!m_com) {
        QString error;
        m_com = CreateSerialPort(this, &error);
        if (!m_com) {
            Logger->ErrorFmt(QStringLiteral("%s"), {error});
            return nullptr;
        }
        m_com->Device()->setObjectName(QStringLiteral("Tcom_1"));
        // The handler is attached only when the port is created, so repeated calls do not stack up
        // handlers.
        m_com->OnError([this](int error) { Tcom_1Error(error); });
    }
    // Name and speed are set on every call, so a changed setting reaches a port that already
    // exists. An empty name falls back to com1.
    m_com->SetPortName(m_comPortName.isEmpty() ? QStringLiteral("com1") : m_comPortName);
    m_com->SetBaudRate(m_comPortBaudRate);
    return m_com.get();
}
