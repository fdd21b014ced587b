/*
 * Binds named values to SQL statements and stored procedures, runs them on the session passed in
 * and collects what comes back. The field type of a parameter is derived from the type of its
 * QVariant, so callers choose it by the value they pass. Each call uses its own local query or
 * procedure object, and ResolveBizFormLanguage is built on FormatQueryRows.
 */
#include "documents/formats/formatcalls.h"

#include "base/jsondoc.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

namespace {

// A null variant has none of the listed types and goes out as ftString, and so does a bool.
TFieldType formatParamType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return ftInteger;
    case QMetaType::Double:
        return ftFloat;
    default:
        return ftString;
    }
}

void formatBind(TZRpcClientDBQuery &q, const TProcParams &params)
{
    for (const auto &p : params) {
        qiro::Param *param = q.ParamByName(p.first);
        param->dataType = formatParamType(p.second);
        param->value = p.second;
    }
}

} // namespace

QVariant RunFormatProc(TZRpcClientDBSession *session, const QString &name, const TProcParams &params,
                       const QString &outName)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(session);
    sp.SetStoredProcName(name);
    for (const auto &p : params)
        sp.ParamByName(p.first) = {p.first, formatParamType(p.second),
                                   p.first == outName ? qiro::ParamType::InputOutput : qiro::ParamType::Input,
                                   p.second};
    // An output parameter missing from params is declared here as an integer; one also given in
    // params was added above as input and output, with the type of its value.
    if (!outName.isEmpty() && !sp.Params().findParam(outName))
        sp.ParamByName(outName) = {outName, ftInteger, qiro::ParamType::Output, QVariant()};
    sp.ExecProc();
    return outName.isEmpty() ? QVariant() : sp.ParamByName(outName).value;
}

QList<QVariantMap> FormatQueryRows(TZRpcClientDBSession *session, const QString &sql, const TProcParams &params)
{
    TZRpcClientDBQuery q;
    q.SetSession(session);
    q.SetSql({sql});
    formatBind(q, params);
    q.Open();
    QList<QVariantMap> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantMap row;
        // Of two columns whose names differ by case alone, the later one wins, since insert
        // replaces an existing key.
        for (int i = 0; i < q.FieldCount(); ++i)
            row.insert(q.Fields(i)->FieldName().toLower(), q.Fields(i)->Value());
        rows << row;
    }
    q.Close();
    return rows;
}

void FormatExecSql(TZRpcClientDBSession *session, const QString &sql, const TProcParams &params)
{
    TZRpcClientDBQuery q;
    q.SetSession(session);
    q.SetSql({sql});
    formatBind(q, params);
    q.ExecSQL();
}

int ResolveBizFormLanguage(TZRpcClientDBSession *session, int formId, int langId)
{
    const QList<QVariantMap> rows = FormatQueryRows(
        session, QStringLiteral("select id from biz_formatum_lang where biz_form_id = :pform_id and lang_id = :plang_id"),
        {{QStringLiteral("pform_id"), formId}, {QStringLiteral("plang_id"), langId}});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("id")).toInt();
}
