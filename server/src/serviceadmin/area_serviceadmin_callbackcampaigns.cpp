// The recall campaigns: heads (code, name, validity) and their items, each a range of
// VINs or one model. Rows are only marked deleted. Changes need "service_params". An
// item's VIN range must not overlap another live range of the same campaign (same
// length, text order): the client tells the person with code -20001.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

// The three write handlers call this before they read or change a row. It returns nothing, so a
// refusal can stop them only as an exception from requireOneRight.
void ccRequireRight(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("service_params")});
}

// Null, undefined and blank text all become JSON null, so callers need to test only isNull(). For
// example " R12 " gives "R12" and "   " gives null.
QJsonValue ccText(const QJsonValue &value)
{
    const QString t = value.isNull() || value.isUndefined() ? QString() : text(value).trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// Only "y" in either case counts as deleted, and it is stored in lower case. Any other value
// becomes null, the form the overlap query takes for a live row.
QJsonValue ccDeleted(const QJsonValue &value)
{
    return text(ccText(value)).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ? QJsonValue(QStringLiteral("y"))
                                                                                     : QJsonValue();
}

// Insert or update by code; the code is the campaign's key for the client.
QJsonObject ccWriteHead(Database &db, const ProcedureCall &call)
{
    ccRequireRight(db, call);
    const QJsonValue code = ccText(call.value("pcampaign_code"));
    QJsonValue name = ccText(call.value("PDESCRIPTION"));
    // The manufacturer's campaign import names codes only and sends no validity: a new head
    // takes its code as its name, a known one keeps its name.
    if (!code.isNull() && name.isNull() && !call.find(QStringLiteral("pvalid_from")) &&
        !call.find(QStringLiteral("pdeleted"))) {
        const QJsonObject known = firstRow(
            db, QStringLiteral("select description from callback_campaign_head where campaign_code = :c"), {{"c", code}});
        name = known.isEmpty() ? code : known.value(QStringLiteral("description"));
    }
    // The fallback above applies only to calls with neither validity start nor deleted flag, so a
    // call that carries one of them and no name ends here.
    if (code.isNull() || name.isNull())
        throw DatabaseError(QStringLiteral("ORA-20900: A kampány kódja és megnevezése kötelező."), -20900);
    if (text(code).size() > 20 || text(name).size() > 120)
        throw DatabaseError(QStringLiteral("ORA-20900: A kampány kódja vagy megnevezése túl hosszú."), -20900);
    const QJsonValue from = ccText(call.value("pvalid_from")), to = ccText(call.value("pvalid_to"));
    // The first ten characters are compared as text, which follows date order only while both ends
    // are written year first with leading zeros. The end must be later than the start: 2024-05-01
    // to 2024-05-01 is refused, to 2024-05-02 passes. An open end on either side skips the check.
    if (!from.isNull() && !to.isNull() && text(to).left(10) <= text(from).left(10))
        throw DatabaseError(QStringLiteral("ORA-20900: Az érvényesség vége a kezdete utáni legyen."), -20900);
    // The lookup does not filter on deleted, so the code of a deleted campaign finds its old row
    // and updates it instead of adding a second head with the same code.
    const QJsonObject existing =
        firstRow(db, QStringLiteral("select campaign_id from callback_campaign_head where campaign_code = :c"),
                 {{"c", code}});
    // Both branches below write this flag, so saving a deleted head without "y" makes it live
    // again.
    const QJsonValue deleted = ccDeleted(call.value("pdeleted"));
    if (existing.isEmpty())
        execute(db,
                QStringLiteral("insert into callback_campaign_head (campaign_id, campaign_code, description, "
                               "valid_from, valid_to, deleted) values (:i, :c, :d, :f, :t, :x)"),
                {{"i", nextKey(db, "callback_campaign_head", "campaign_id")},
                 {"c", code},
                 {"d", name},
                 {"f", from},
                 {"t", to},
                 {"x", deleted}});
    else
        execute(db,
                QStringLiteral("update callback_campaign_head set description = :d, valid_from = :f, valid_to = :t, "
                               "deleted = :x where campaign_code = :c"),
                {{"c", code}, {"d", name}, {"f", from}, {"t", to}, {"x", deleted}});
    return {};
}

// A new item is inserted when pid is missing or not positive, otherwise the row with that id is
// rewritten. The campaign is found by its code, and its numeric id is what the item stores.
QJsonObject ccWriteItem(Database &db, const ProcedureCall &call)
{
    ccRequireRight(db, call);
    const QJsonObject head = firstRow(
        db, QStringLiteral("select campaign_id from callback_campaign_head where campaign_code = :c"),
        {{"c", ccText(call.value("pcampaign_code"))}});
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen kampány."), -20900);
    const qint64 campaign = integer(head.value(QStringLiteral("campaign_id")));
    const QJsonValue fromVin = ccText(call.value("pfrom_vin"));
    QJsonValue toVin = ccText(call.value("pto_vin"));
    // A lone start VIN becomes a range of one. A lone end VIN is not mirrored: it is refused
    // below, either for want of a start or model, or because the lengths differ.
    if (toVin.isNull())
        toVin = fromVin;
    const QJsonValue rawModel = call.value("pmodel_id");
    // A model id of 0 means no model, the same as null, so it can't satisfy the check for a VIN or
    // a model.
    const QJsonValue model =
        rawModel.isNull() || rawModel.isUndefined() || integer(rawModel) == 0 ? QJsonValue() : QJsonValue(integer(rawModel));
    // Upper case is applied before checking and storing, so the text comparisons don't depend on
    // how the VIN was typed.
    const QString from = text(fromVin).toUpper(), to = text(toVin).toUpper();
    if (from.isEmpty() && model.isNull())
        throw DatabaseError(QStringLiteral("ORA-20900: Alvázszám vagy modell kötelező."), -20900);
    // Text order matches serial order only between strings of equal length, so "AB99" to "AB100"
    // is refused while "AB099" to "AB100" passes. An item with only a model has two empty strings
    // here and passes.
    if (from.size() != to.size() || from > to || from.size() > 20)
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás alvázszám tartomány."), -20900);
    // Id 0 stands for a new item. For an existing one the id keeps the overlap query from matching
    // the item's own row, so it can be saved again with the same range.
    qint64 id = call.value("pid").isNull() || call.value("pid").isUndefined() ? 0 : integer(call.value("pid"));
    // Two ranges overlap when each begins no later than the other ends, both ends included.
    // Against a stored A100 to A199, a new A150 to A250 is refused, while A200 to A250 passes
    // because A199 is below A200. Items without a VIN skip the test.
    if (!from.isEmpty() &&
        !firstRow(db,
                  QStringLiteral("select 1 x from callback_campaign_item where campaign_id = :k and deleted is null "
                                 "and item_id <> :i and from_vin is not null and length(from_vin) = :n and "
                                 "upper(from_vin) <= :t and upper(to_vin) >= :f"),
                  {{"k", campaign}, {"i", id}, {"n", qint64(from.size())}, {"f", from}, {"t", to}})
             .isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20001: Az adott tartomány átfedésben van korábban megadott tartománnyal."), -20001);
    // A model-only item stores null rather than empty text, because the overlap query recognises
    // VIN ranges by from_vin being not null.
    const QJsonValue fromValue = from.isEmpty() ? QJsonValue() : QJsonValue(from);
    const QJsonValue toValue = to.isEmpty() ? QJsonValue() : QJsonValue(to);
    if (id <= 0) {
        id = nextKey(db, "callback_campaign_item", "item_id");
        execute(db,
                QStringLiteral("insert into callback_campaign_item (item_id, campaign_id, from_vin, to_vin, model_id) "
                               "values (:i, :k, :f, :t, :m)"),
                {{"i", id}, {"k", campaign}, {"f", fromValue}, {"t", toValue}, {"m", model}});
    } else {
        // The deleted mark is left as it is, so editing an item neither deletes nor restores it.
        execute(db,
                QStringLiteral("update callback_campaign_item set campaign_id = :k, from_vin = :f, to_vin = :t, "
                               "model_id = :m where item_id = :i"),
                {{"i", id}, {"k", campaign}, {"f", fromValue}, {"t", toValue}, {"m", model}});
    }
    // The id goes back in both cases, which is how the caller learns the key of a new item.
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// The row stays in the table and only its mark changes. A pdelete other than "y" clears the mark.
QJsonObject ccDeleteItem(Database &db, const ProcedureCall &call)
{
    ccRequireRight(db, call);
    execute(db, QStringLiteral("update callback_campaign_item set deleted = :x where item_id = :i"),
            {{"x", ccDeleted(call.value("pdelete"))}, {"i", integer(call.value("pid"))}});
    return {};
}

void setupCallbackCampaigns(AppServer &server)
{
    Database &db = server.database();
    // The right named in each registration is the one ccRequireRight checks inside the handlers,
    // so a change of right has to be made in both places.
    db.registerProcedure(QStringLiteral("write_callback_campaign_head"), byData("the service parameters' right", {"service_params"}), &ccWriteHead);
    db.registerProcedure(QStringLiteral("write_callback_campaign_item"), byData("the service parameters' right", {"service_params"}), &ccWriteItem);
    db.registerProcedure(QStringLiteral("delete_callback_campaign_item"), byData("the service parameters' right", {"service_params"}), &ccDeleteItem);
}

} // namespace

// Nothing refers to this object by name. Constructing it is what ties the area's name to its setup
// function.
const AreaRegistration callbackCampaignsArea("serviceadmin.callback_campaigns", &setupCallbackCampaigns);

} // namespace qiro::server
