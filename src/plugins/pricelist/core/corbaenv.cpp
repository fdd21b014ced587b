/*
 * Sends the statements of the base SQL environment to the application server and maps the
 * plug-in's logical tables and fields to database tables and columns. The constructor sets up that
 * mapping. Prepare then passes the current statement to the query, ExecSQL or Open runs it, and
 * GetValue, RowCount and Next read the outcome. One query object serves every statement, so a new
 * statement ends the result of the one before, and its rows must be read first. Load and Store
 * make exceptions for KSH numbers and taxes, whose records are not changed here.
 */
#include "plugins/pricelist/core/corbaenv.h"

#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/core/vchobjects.h"

#include "rpc/rpcdataset.h"

namespace nuxo {

using namespace ade;

ADE_DEFINE_CLASS(TCorbaEnv, TSQLEnv, nullptr)

TCorbaEnv::TCorbaEnv() : m_query(std::make_unique<TZRpcClientDBQuery>())
{
    // Each AddTable call pairs a logical table with its physical name, then each logical field
    // with its column. A column name may recur under another table's field: BRAND_ID is the key of
    // NCAR_BRAND but a reference here.
    AddTable({tbl::VEHICLE, "NCAR_BASIC_TYPE"},
             {{vch::ID, "BASIC_TYPE_ID"},
              {vch::BRAND, "BRAND_ID"},
              {vch::MODEL, "MODEL_ID"},
              {vch::MODELYEAR, "MODEL_YEAR_ID"},
              {vch::TYPE, "CAR_TYPE_ID"},
              {vch::DESIGN, "DESIGN_ID"},
              {vch::MOTOR, "NCAR_MOTORTYPE_ID"},
              {vch::PRICE_GRS, "SELL_PRICE_BR"},
              {vch::PRICE_NET, "SELL_PRICE_NE"},
              {vch::PRICE_PRC, "PURC_PRICE_NE"},
              {vch::MARGIN_UP, "ARRES_FENT"},
              {vch::MARGIN_DN, "ARRES_LENT"},
              {vch::ORDERABLE, "RENDELHETO"},
              {vch::KSH, "KSH_ID"},
              {vch::TAX, "SELL_TAX_ID"},
              {vch::KIND, "FAJTA"},
              {vch::PRICE_REGTAX, "REG_VAT_PRICE_NE"},
              {vch::REGTAX_TAX, "REG_VAT_TAX_ID"},
              {vch::MANUFACTORING_CODE, "TYPE_CODE"}});
    AddTable({tbl::BRAND, "NCAR_BRAND"},
             {{brand::ID, "BRAND_ID"},
              {brand::NAME, "BRAND"},
              {brand::DEFAULT, "DEFAULT_TYPE"},
              {brand::DELETED, "DELETED"},
              {brand::FROMSERVICE, "FROM_SERVICE"}});
    AddTable({tbl::MODEL, "NCAR_MODEL"},
             {{model::ID, "MODEL_ID"},
              {model::NAME, "MODEL"},
              {model::BRAND, "BRAND_ID"},
              {model::DELETED, "DELETED"},
              {model::FROMSERVICE, "FROM_SERVICE"}});
    AddTable({tbl::MODELYEAR, "NCAR_MODEL_YEAR"},
             {{modelyear::ID, "MODEL_YEAR_ID"},
              {modelyear::STR, "MODEL_YEAR_STR"},
              {modelyear::DELETED, "DELETED"},
              {modelyear::MODEL, "MODEL_ID"}});
    AddTable({tbl::MOTOR, "NCAR_MOTORTYPE"},
             {{motor::ID, "NCAR_MOTORTYPE_ID"},
              {motor::TYPE, "MOTORTYPE"},
              {motor::CCM, "CCM"},
              {motor::LE, "POWER_LE"},
              {motor::KW, "POWER_KW"},
              {motor::FUEL, "FUEL_ID"},
              {motor::BRAND, "BRAND_ID"},
              {motor::DELETED, "DELETED"},
              {motor::FROMSERVICE, "FROM_SERVICE"}});
    AddTable({tbl::DESIGN, "NCAR_DESIGN"},
             {{design::ID, "DESIGN_ID"},
              {design::NAME, "DESIGN"},
              {design::DELETED, "DELETED"},
              {design::FROMSERVICE, "FROM_SERVICE"}});
    AddTable({tbl::TYPE, "NCAR_TYPE"},
             {{type::ID, "CAR_TYPE_ID"},
              {type::NAME, "TYPE"},
              {type::BRAND, "BRAND_ID"},
              {type::MODEL, "MODEL_ID"},
              {type::DELETED, "DELETED"},
              {type::FROMSERVICE, "FROM_SERVICE"}});
    AddTable({tbl::FEATURE, "NCAR_OPTIONS"},
             {{feat::ID, "OPTIONS_ID"}, {feat::NAME, "OPTIONS_NAME"}, {feat::DESC, "OPTIONS_NOTE"},
              {feat::TYPE, "OPTIONS_TYPE"}});
    // Joins a feature to a vehicle: OPTIONS_ID and BASIC_TYPE_ID are the key columns of
    // NCAR_OPTIONS and NCAR_BASIC_TYPE above, so renaming either key means changing it here too.
    // Prices and codes belong to the pairing, not to the feature.
    AddTable({tbl::AFEATURE, "NCAR_OPTIONS_PRICE2"},
             {{afeat::ID, "OPTIONS_PRICE2_ID"},
              {afeat::FEAT, "OPTIONS_ID"},
              {afeat::VCH, "BASIC_TYPE_ID"},
              {afeat::PRICE_GRS, "SELL_PRICE_BR"},
              {afeat::PRICE_NET, "SELL_PRICE_NE"},
              {afeat::PRICE_PRC, "PURC_PRICE_NE"},
              {afeat::MARGIN_UP, "ARRES_FENT"},
              {afeat::MARGIN_DN, "ARRES_LENT"},
              {afeat::TYPE, "OPTIONS_TYPE"},
              {afeat::FEAT_CODE, "OPTIONS_CODE"},
              {afeat::DOE_CODE, "DOE_CODE"},
              {afeat::EOC_CODE, "EOC_CODE"},
              {afeat::VISTA_NAME, "VISTA_NAME"},
              {afeat::TAX, "SELL_TAX_ID"}});
    // Rows of this table and of TAXCODE are loaded through the mapping, but Store returns before
    // any statement is made for them.
    AddTable({tbl::KSH, "KSH_NUMBER"},
             {{ksh::ID, "KSH_ID"},
              {ksh::TYPE_ID, "KSH_TYPE_ID"},
              {ksh::NUMBER, "KSH_NUMBER"},
              {ksh::DESCRIPTION, "DESCRIPTION"},
              {ksh::DELETED, "DELETED"}});
    AddTable({tbl::TAX, "TAXCODE"},
             {{tax::ID, "TAX_ID"},
              {tax::VALUE, "TAX_VALUE"},
              {tax::MAY_RETURN, "MAY_RETURN"},
              {tax::DIFFERENCE, "KULONBOZET"},
              {tax::DELETED, "DELETED"}});
    AddTable({tbl::FUEL, "FUEL"},
             {{fuel::ID, "FUEL_ID"}, {fuel::GUID, "FUEL_GUID"}, {fuel::DELETED, "DELETED"}, {fuel::CODE, "FUEL_CODE"}});
}

// Defined here because the header only forward declares the query class, and deleting it through
// the unique_ptr needs the complete type.
TCorbaEnv::~TCorbaEnv()
{
    // Frees the query before the base environment is torn down.
    m_query.reset();
}

// Returns a reference to one flag for the whole process, so a caller switches logging for every
// environment by assigning to the result. It starts off.
bool &TCorbaEnv::SqlLogOn()
{
    static bool on = false;
    return on;
}

QStringList &TCorbaEnv::SqlLog()
{
    static QStringList log;
    return log;
}

// With null only m_session changes: Session() then returns null while the query stays on the
// session it had.
void TCorbaEnv::SetSession(TZRpcClientDBSession *session)
{
    m_session = session;
    if (session)
        m_query->SetSession(session);
}

void TCorbaEnv::Load(TADObject *obj)
{
    // The row is loaded first so that the translation below has the last word over the DESCRIPTION
    // column. The translator is asked for the language ID plus one, so ID 0 is requested as 1.
    TSQLEnv::Load(obj);
    if (auto *k = dynamic_cast<TKsh *>(obj))
        k->SetDescription(TranslateName(QStringLiteral("KSH_NUMBER"), int(k->GetAsInteger()),
                                        LangComm().GetLanguageID() + 1));
}

void TCorbaEnv::Store(TADObject *obj)
{
    // Taxes and KSH numbers belong to the program's master data: never written from here.
    if (dynamic_cast<TKsh *>(obj) || dynamic_cast<TTax *>(obj)) {
        // No statement runs, yet the object still leaves as existing, whatever state it came with.
        obj->SetState(dsExsisting);
        return;
    }
    TSQLEnv::Store(obj);
}

QVariant TCorbaEnv::GetValue(int index)
{
    // Index -1 stands for the first parameter, which holds the returned key after an insert set up
    // by PrepareReturning. Other indexes are columns of the current row: with three fields, 0 to 2
    // are read, and 3 gives an invalid QVariant instead of an error.
    if (index == -1)
        return m_query->Params().count() > 0 ? m_query->Params()[0].value : QVariant();
    if (index < 0 || index >= m_query->FieldCount())
        return QVariant();
    return m_query->Fields(index)->Value();
}

int TCorbaEnv::RowCount()
{
    return m_query->RecordCount();
}

void TCorbaEnv::Next()
{
    m_query->Next();
}

void TCorbaEnv::ExecSQL()
{
    // The shared query may still hold an open result from an earlier Open, so it is closed before
    // it runs something else.
    if (m_query->Active())
        m_query->Close();
    m_query->ExecSQL();
}

void TCorbaEnv::Open()
{
    if (m_query->Active())
        m_query->Close();
    // The columns of the previous result are dropped, so that the definitions describe the
    // statement being opened.
    m_query->FieldDefs().Clear();
    m_query->Open();
}

void TCorbaEnv::Prepare()
{
    // Fields and their definitions belong to the old statement and go before the new text is set.
    m_query->ClearFields();
    m_query->FieldDefs().Clear();
    // The returned-key parameter belongs to the insert that asked for it only.
    const bool returning = LastStatement().Text().contains(QLatin1Char(':') + QLatin1String(ReturnedKeyParam));
    // An insert whose text names the key parameter keeps the one PrepareReturning made. Any other
    // statement drops it, so GetValue(-1) cannot hand out the key of an earlier insert.
    if (!returning)
        m_query->Params().clear();
    m_query->SetSql(LastStatement().Lines);
}

void TCorbaEnv::Close()
{
    if (m_query->Active())
        m_query->Close();
}

void TCorbaEnv::PrepareReturning()
{
    // Created only when the list is empty, so a repeated call keeps the existing parameter. It is
    // InputOutput because the server's value has to come back through it.
    if (m_query->Params().isEmpty())
        m_query->Params().createParam(QString::fromLatin1(ReturnedKeyParam), ftString, qiro::ParamType::InputOutput);
}

void TCorbaEnv::Log(const QString &text)
{
    // Text that arrives while logging is off is dropped, not kept for later.
    if (SqlLogOn())
        SqlLog() << text;
}

} // namespace nuxo
