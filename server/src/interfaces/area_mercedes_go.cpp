// The stand-in of the Mercedes-Benz GO interface (MercedesGoInterface): it turns the
// client's documents into the configurator library's request XML and the library's answers
// back into documents, keeps the GO configuration of quotations and orders, imports
// configurations as quotations and vehicle orders, and answers for the manufacturer's
// order services (SRSDS) and online codes (VCS) from its own tables. Every XML that comes
// from outside is read with a real parser; file names name only files in the import folder.
// The methods answer only where installed_interface lists the interface.

#include "appserver.h"
#include "areas.h"
#include "arearows.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QJsonDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qiro::server {

namespace {

// Ends in a slash because importedFile appends the name directly.
const char kImportFolder[] = "mercedes-go/import/";

// Called by the wrapper in setupMercedesGo before each handler, so the functions between here and
// there do not check it themselves. Code that calls one of them by another way would have to do
// so.
void requireInstalled(Database &db)
{
    if (select(db, QStringLiteral("select 1 x from installed_interface where name = 'MercedesGoInterface'")).isEmpty())
        throw RpcError(QStringLiteral("UnknownInterface: MercedesGoInterface is not installed"));
}

// Qt gives an undefined value for an index past the end, and toObject turns that, or a value of
// another type, into an empty object. A missing argument thus reads as a document without members
// instead of failing.
QJsonObject docOf(const QJsonArray &p, int i)
{
    return p.at(i).toObject();
}

// One parsed GO configuration: its vehicle values, its order details and its options.
struct GoConfig
{
    // The vehicle and order values are objects, so a repeated element name keeps its last value.
    // The options are a list and keep their order and repeated codes. The xml is what the imports
    // store and what is parsed again later.
    QString xml;
    QJsonObject vehicle, orderdetails;
    QList<QPair<QString, QString>> options;
};

// Every <configuration> element of the text, as it stands and as values.
QList<GoConfig> configurationsOf(const QString &text)
{
    // One reader walks the whole text, and each configuration it meets is consumed by the inner
    // loop up to its end tag. A configuration nested in another therefore becomes part of the
    // outer one and not an entry of its own. Well-formed text without such an element gives an
    // empty list, while an empty text is a parse error and throws.
    QList<GoConfig> out;
    QXmlStreamReader r(text);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"configuration")
            continue;
        GoConfig c;
        // The element as it stands, written again: it may sit inside a library answer.
        QString xml;
        QXmlStreamWriter w(&xml);
        w.writeStartElement(QStringLiteral("configuration"));
        // Starts at 1 for the configuration tag already read. Each start tag adds one and each end
        // tag takes one away, so 0 is reached at the configuration's own end tag, which the same
        // step also writes. The test of atEnd ends the loop on broken XML as well, since the
        // reader reports the end after an error.
        int depth = 1;
        while (depth > 0 && !r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                ++depth;
                // name() is the local name, so a namespace prefix is dropped from elements and
                // attributes. The values can then be found by their plain names whatever prefix
                // the sender used. Text made up of white space alone is left out, which removes
                // the sender's indentation.
                w.writeStartElement(r.name().toString());
                for (const auto &a : r.attributes())
                    w.writeAttribute(a.name().toString(), a.value().toString());
            } else if (r.isCharacters() && !r.isWhitespace()) {
                w.writeCharacters(r.text().toString());
            } else if (r.isEndElement()) {
                --depth;
                w.writeEndElement();
            }
        }
        c.xml = xml;
        // A second, plain read for the values: the writer above keeps the text as it came.
        QXmlStreamReader v(xml);
        // The open elements from the configuration down to the current one; its size decides where
        // a text belongs. <configuration><model>A</model> has size 2 and sets vehicle["model"] to
        // A. A text in <orderdetails><factoryorderno> has size 3 and goes to orderdetails.
        // <options><option code="X1">Hook</option> gives the pair X1, Hook. Deeper texts stay in
        // the xml alone.
        QStringList path;
        // Remembers the code attribute from the start tag, because the option's text arrives as a
        // later token that has no attributes. An option without text adds no pair.
        QString optionCode;
        while (!v.atEnd()) {
            v.readNext();
            if (v.isStartElement()) {
                path << v.name().toString();
                if (v.name() == u"option")
                    optionCode = v.attributes().value(QStringLiteral("code")).toString();
            } else if (v.isEndElement()) {
                path.removeLast();
            } else if (v.isCharacters() && !v.isWhitespace() && !path.isEmpty()) {
                if (path.size() == 2)
                    c.vehicle.insert(path.at(1), v.text().toString());
                else if (path.size() == 3 && path.at(1) == u"orderdetails")
                    c.orderdetails.insert(path.at(2), v.text().toString());
                else if (path.size() == 3 && path.at(1) == u"options")
                    c.options << qMakePair(optionCode, v.text().toString());
            }
        }
        out << c;
    }
    // Checked after the loop, so an error anywhere in the text discards the configurations already
    // collected. The import functions rely on this: they parse everything before their first
    // write, and unreadable XML leaves no half of an import.
    if (r.hasError())
        throw RpcError(QStringLiteral("GO XML is not readable: %1 (line %2)").arg(r.errorString()).arg(r.lineNumber()));
    return out;
}

// A GO XML argument: a text, or a library result document with its "xml_out".
QString xmlArgument(const QJsonValue &v)
{
    // Lets the client pass on a result document as it is instead of taking the XML out of it
    // first.
    if (v.isObject())
        return text(memberOf(v.toObject(), QStringLiteral("xml_out")));
    return text(v);
}

void writeElements(QXmlStreamWriter &w, const QJsonObject &doc)
{
    // A JSON object is walked in the order of its keys, so the elements come out sorted by name
    // and not in the order the client wrote them. Objects call this function again and become
    // nested elements, while an array becomes one element with an <item> for each entry.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Names come from the client: only what XML allows becomes an element name.
        QString name = it.key();
        // Replaces characters before looking at the first one. The key "2 door" becomes "2_door"
        // and then, since an element name may not begin with a digit, "_2_door". Two keys that
        // differ in replaced characters alone end up with the same element name.
        for (QChar &ch : name)
            if (!ch.isLetterOrNumber() && ch != u'_' && ch != u'-')
                ch = u'_';
        if (name.isEmpty() || name.at(0).isDigit())
            name.prepend(u'_');
        w.writeStartElement(name);
        if (it.value().isObject())
            writeElements(w, it.value().toObject());
        else if (it.value().isArray())
            for (const QJsonValue &item : it.value().toArray())
                w.writeTextElement(QStringLiteral("item"), text(item));
        else
            w.writeCharacters(it.value().isBool() ? (it.value().toBool() ? QStringLiteral("true")
                                                                         : QStringLiteral("false"))
                                                  : text(it.value()));
        w.writeEndElement();
    }
}

QJsonValue execRequest(const QJsonObject &doc)
{
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("GoRequest"));
    w.writeAttribute(QStringLiteral("function"), text(memberOf(doc, QStringLiteral("function_name"))));
    // The function name is already the attribute of the root, so it is taken out of a copy before
    // the members are written; otherwise it would appear a second time as an element.
    // {"function_name": "Open", "a": "1"} gives <GoRequest function="Open"><a>1</a></GoRequest>
    // behind the XML declaration.
    QJsonObject values = doc;
    values.remove(QStringLiteral("function_name"));
    writeElements(w, values);
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Flattens the answer: the texts of the elements directly under the root become members named
// after them. <R><DialogSessionId>d1</DialogSessionId></R> gives DialogSessionId: d1. Texts at
// other depths are not taken over.
QJsonValue execResponse(const QJsonObject &doc)
{
    const QString xml = text(memberOf(doc, QStringLiteral("xml")));
    QJsonObject result;
    QXmlStreamReader r(xml);
    int depth = 0;
    QString element, errorCode;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            element = r.name().toString();
            // The code is an attribute of the start tag and the message is the text that follows
            // it, so the code has to wait in errorCode until the characters arrive. The message is
            // given twice, as error_message and as the data of a single detail line.
            if (depth == 2 && element == u"Error")
                errorCode = r.attributes().value(QStringLiteral("code")).toString();
        } else if (r.isEndElement()) {
            --depth;
        } else if (r.isCharacters() && depth == 2) {
            if (element == u"Error") {
                result.insert(QStringLiteral("error"),
                              QJsonObject{{QStringLiteral("error_code"), errorCode},
                                          {QStringLiteral("error_message"), r.text().toString()},
                                          {QStringLiteral("error_details"),
                                           QJsonArray{QJsonObject{{QStringLiteral("level"), QStringLiteral("ERROR")},
                                                                  {QStringLiteral("data"), r.text().toString()}}}}});
            } else if (!r.isWhitespace()) {
                result.insert(element, r.text().toString());
            }
        }
    }
    // Unreadable XML does not throw here, unlike in configurationsOf. It is reported in the same
    // "error" member as an error sent by the library, so the client has one place to look. It
    // replaces an error taken from the text before the fault, while other members read up to there
    // stay in the result.
    if (r.hasError())
        result.insert(QStringLiteral("error"),
                      QJsonObject{{QStringLiteral("error_code"), QStringLiteral("GO-XML")},
                                  {QStringLiteral("error_message"), r.errorString()}});
    // Empty session ids are answers too (a closed portal).
    for (const char *id : {"PortalSessionId", "DialogSessionId"})
        if (xml.contains(QStringLiteral("<%1></%1>").arg(QLatin1String(id))) ||
            xml.contains(QStringLiteral("<%1/>").arg(QLatin1String(id))))
            result.insert(QLatin1String(id), QString());
    // Taken from the caller's document and not from the XML, so the client can match the answer to
    // its request. Both are inserted last and therefore win over elements of the same name.
    result.insert(QStringLiteral("function_name"), text(memberOf(doc, QStringLiteral("function_name"))));
    result.insert(QStringLiteral("BusinessTransactionId"),
                  text(memberOf(doc, QStringLiteral("BusinessTransactionId"))));
    return result;
}

// The where text is pasted into the statement, so it must be a fixed condition from the code, with
// the values passed as binds; the callers below do so. An order imported repeatedly has several
// rows, and sorting by falling config_id makes the newest one answer. No match gives a null value,
// which the callers test to try another number.
QJsonValue storedXml(Database &db, const QString &where, Binds binds)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select xml from mb_go_config where %1 order by config_id desc").arg(where), binds);
    return row.isEmpty() ? QJsonValue() : row.value(QStringLiteral("xml"));
}

// Serves offer numbers and own order numbers alike. With the prefix GO and the next key 57 the
// number is GO-57. The serial comes from the keys of mb_go_config, not from a counter of its own,
// so a gap in the numbers means nothing.
QString newNumber(Database &db, const char *prefix)
{
    const qint64 serial = nextKey(db, "mb_go_config", "config_id");
    return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(serial);
}

// Adds a new vehicle order and gives back its key. The one key fills both vehicle_order_id and
// basic_data_id, and importQuotation relies on that when it stores the result as the bid's
// ncar_basic_datas_id.
qint64 newVehicleOrder(Database &db, const RpcContext &ctx, const QJsonObject &context, const QString &ownOrderNumber,
                       const QString &factoryOrderNumber)
{
    const qint64 id = nextKey(db, "vehicle_order", "vehicle_order_id");
    const qint64 brand = integer(memberOf(context, QStringLiteral("brand_id")));
    const qint64 site = integer(memberOf(context, QStringLiteral("site_id")));
    execute(db,
            QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                           "new_used_flag, brand_id, site_id, customer_id, customer_status, factory_order_number) "
                           "values (:id, :id, :own, 'new', :brand, :site, :cus, 0, :fac)"),
            {{"id", id},
             {"own", ownOrderNumber.isEmpty() ? QJsonValue() : QJsonValue(ownOrderNumber)},
             {"brand", brand > 0 ? QJsonValue(brand) : QJsonValue(sessionBrandOf(ctx.session))},
             {"site", site > 0 ? QJsonValue(site) : QJsonValue(sessionSiteOf(ctx.session))},
             {"cus", keyOrNull(memberOf(context, QStringLiteral("customer_id")))},
             {"fac", factoryOrderNumber.isEmpty() ? QJsonValue() : QJsonValue(factoryOrderNumber)}});
    return id;
}

// Each configuration yields a vehicle order, a bid that points to it and a stored configuration,
// tied together by the offer number. The order is created with neither an own nor a factory
// number. A document with three configurations gives three offers.
QJsonValue importQuotation(Database &db, RpcContext &ctx, const QString &xml, const QJsonObject &context)
{
    const QList<GoConfig> configs = configurationsOf(xml);
    QJsonArray out;
    for (const GoConfig &c : configs) {
        // One savepoint for each configuration, so the three rows of an offer belong together. The
        // order must exist before the bid, which stores its key, and the result is added after the
        // last insert.
        inSavepoint(db, QStringLiteral("mb_go_quotation"), [&] {
            const QString number = newNumber(db, "GO");
            const qint64 order = newVehicleOrder(db, ctx, context, QString(), QString());
            const qint64 bid = nextKey(db, "ncar_bid", "bid_id");
            execute(db,
                    QStringLiteral("insert into ncar_bid (bid_id, bid_number, bid_status, cus_id, create_date, "
                                   "ncar_basic_datas_id, bid_usr) values (:id, :nr, 0, :cus, sysdate, :order, :usr)"),
                    {{"id", bid},
                     {"nr", number},
                     {"cus", keyOrNull(memberOf(context, QStringLiteral("customer_id")))},
                     {"order", order},
                     {"usr", ctx.session.userId}});
            execute(db, QStringLiteral("insert into mb_go_config (config_id, offer_number, xml) values "
                                       "(:id, :nr, :xml)"),
                    {{"id", nextKey(db, "mb_go_config", "config_id")}, {"nr", number}, {"xml", c.xml}});
            // Ids go out as text, so the client gets the full 64-bit key and not a JSON number
            // that it might round.
            out.append(QJsonObject{{QStringLiteral("result"),
                                    QJsonObject{{QStringLiteral("quotation_id"), QString::number(bid)},
                                                {QStringLiteral("order_id"), QString::number(order)},
                                                {QStringLiteral("offer_number"), number}}}});
        });
    }
    return out;
}

QJsonValue importOrder(Database &db, RpcContext &ctx, const QString &xml, const QJsonObject &context)
{
    const QList<GoConfig> configs = configurationsOf(xml);
    QJsonArray out;
    for (const GoConfig &c : configs) {
        inSavepoint(db, QStringLiteral("mb_go_order"), [&] {
            // The factory number decides whether the vehicle is already known. An empty one is
            // never searched for, since it would say nothing about the vehicle; such a
            // configuration always gets a new order.
            const QString factory = text(c.orderdetails.value(QStringLiteral("factoryorderno")));
            QString own;
            const QJsonObject known =
                factory.isEmpty()
                    ? QJsonObject()
                    : firstRow(db,
                               QStringLiteral("select vehicle_order_id, own_order_number from vehicle_order where "
                                              "factory_order_number = :f and new_used_flag = 'new' "
                                              "order by vehicle_order_id"),
                               {{"f", factory}});
            // A known order is left as it is: brand, site and customer from the context apply to
            // new orders alone. If a configuration with factory number 123 first creates GO-57,
            // importing 123 again answers GO-57 and adds no second order. Two configurations with
            // one factory number in the same document meet in the same way, since the first is
            // stored before the second is looked up.
            if (known.isEmpty()) {
                own = newNumber(db, "GO");
                newVehicleOrder(db, ctx, context, own, factory);
            } else {
                own = text(known.value(QStringLiteral("own_order_number")));
            }
            // Written for new and known orders alike, so each import adds a row and the earlier
            // ones remain as history. storedXml picks the newest. Missing numbers are stored as
            // null, as in vehicle_order.
            execute(db, QStringLiteral("insert into mb_go_config (config_id, factory_order_number, "
                                       "dealer_order_number, xml) values (:id, :f, :own, :xml)"),
                    {{"id", nextKey(db, "mb_go_config", "config_id")},
                     {"f", factory.isEmpty() ? QJsonValue() : QJsonValue(factory)},
                     {"own", own.isEmpty() ? QJsonValue() : QJsonValue(own)},
                     {"xml", c.xml}});
            out.append(QJsonObject{{QStringLiteral("result"), QJsonObject{{QStringLiteral("order_number"), own},
                                                                          {QStringLiteral("factoryorderno"), factory}}}});
        });
    }
    return out;
}

// The text of an uploaded file of the import folder; the name is the server's GUID and
// may not lead elsewhere.
QString importedFile(FileStore &files, const QString &name)
{
    // The leading dot covers "." and ".." and also refuses hidden names such as ".x". Together
    // with the two separators this keeps the path inside kImportFolder. The message does not
    // repeat the name.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        throw RpcError(QStringLiteral("Invalid import file name"));
    // The bytes are decoded as UTF-8 here, because configurationsOf works on a QString. An
    // encoding named in the XML declaration has no effect after that.
    return QString::fromUtf8(files.read(QLatin1String(kImportFolder) + name));
}

// Each entry is handled by its factory number. A number without a new vehicle's order changes no
// order, yet its entry in mb_go_srsds_order is still marked as fetched and the answer holds an
// empty order_number. The client recognises an unmatched status by that.
QJsonValue importStatus(Database &db, const QJsonArray &orders)
{
    QJsonArray out;
    for (const QJsonValue &v : orders) {
        const QJsonObject o = v.toObject();
        const QString factory = text(memberOf(o, QStringLiteral("factoryorderno")));
        const QString status = text(memberOf(o, QStringLiteral("gostatus")));
        const QJsonObject known = firstRow(
            db, QStringLiteral("select vehicle_order_id, own_order_number from vehicle_order where "
                               "factory_order_number = :f and new_used_flag = 'new' order by vehicle_order_id"),
            {{"f", factory}});
        QString own;
        if (!known.isEmpty()) {
            own = text(known.value(QStringLiteral("own_order_number")));
            execute(db, QStringLiteral("update vehicle_order set daimler_go_status = :s where vehicle_order_id = :id"),
                    {{"s", status}, {"id", known.value(QStringLiteral("vehicle_order_id"))}});
        }
        // This flag is what the onlyUnfetched filter of get_order_list_from_srsds looks at: an
        // order leaves that list once its status has been imported, not when it was merely listed.
        execute(db, QStringLiteral("update mb_go_srsds_order set fetched = 'Y' where factory_order_number = :f"),
                {{"f", factory}});
        out.append(QJsonObject{{QStringLiteral("result"), QJsonObject{{QStringLiteral("order_number"), own},
                                                                      {QStringLiteral("factoryorderno"), factory}}}});
    }
    return out;
}

// Puts the vehicle values at the top level beside the nested orderdetails object. The options are
// not part of the entry. newVehicleDataList and compareVehicleData both use it, so a change of
// shape reaches the two answers.
QJsonObject orderDetailsEntry(const GoConfig &c)
{
    QJsonObject details = c.orderdetails;
    QJsonObject entry{{QStringLiteral("orderdetails"), details}};
    for (auto it = c.vehicle.begin(); it != c.vehicle.end(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

// XML that is handed in wins, and the query's numbers are then not looked at. Without it the
// stored configuration is searched. The trim matters, since blank text would otherwise reach the
// parser and throw instead of leading to the search.
QJsonValue newVehicleDataList(Database &db, const QJsonObject &query, const QString &xml)
{
    QList<GoConfig> configs;
    if (!xml.trimmed().isEmpty()) {
        configs = configurationsOf(xml);
    } else {
        const QString dealer = text(memberOf(query, QStringLiteral("dealerorderno")));
        const QString factory = text(memberOf(query, QStringLiteral("factoryorderno")));
        const QString offer = text(memberOf(query, QStringLiteral("offer_number")));
        QJsonValue stored;
        // The offer number comes before the dealer's order number, and the second is not tried
        // when the first was given but not found. The factory number is the fallback for both. An
        // offer GO-9 without a stored configuration therefore goes straight to the factory number.
        // If nothing is found the answer is null, not an empty list.
        if (!offer.isEmpty())
            stored = storedXml(db, QStringLiteral("offer_number = :v"), {{"v", offer}});
        else if (!dealer.isEmpty())
            stored = storedXml(db, QStringLiteral("dealer_order_number = :v"), {{"v", dealer}});
        if (stored.isNull() && !factory.isEmpty())
            stored = storedXml(db, QStringLiteral("factory_order_number = :v"), {{"v", factory}});
        if (stored.isNull())
            return QJsonValue();
        configs = configurationsOf(text(stored));
        // The stored configuration of a dealer order names that order.
        for (GoConfig &c : configs)
            if (!dealer.isEmpty() && !c.orderdetails.contains(QStringLiteral("dealerorderno")))
                c.orderdetails.insert(QStringLiteral("dealerorderno"), dealer);
    }
    QJsonArray out;
    for (const GoConfig &c : configs)
        out.append(orderDetailsEntry(c));
    return out;
}

QJsonValue compareVehicleData(const QJsonObject &doc)
{
    const QList<GoConfig> oldConfigs = configurationsOf(text(memberOf(doc, QStringLiteral("xml_old"))));
    const QList<GoConfig> newConfigs = configurationsOf(xmlArgument(memberOf(doc, QStringLiteral("xml_new"))));
    // Compares the first configuration of each side; further ones are ignored. value(0) gives an
    // empty configuration when the list is empty, so everything on the other side shows up as
    // added or removed instead of the call failing. That holds for well-formed XML without a
    // configuration, as an empty text has already thrown.
    const GoConfig before = oldConfigs.value(0), after = newConfigs.value(0);
    QJsonArray diff;
    // The category texts contain accented letters and are read as UTF-8, while codes and
    // operations are plain ASCII.
    auto add = [&](const char *code, const char *category, const char *op, const QString &key, const QString &value) {
        diff.append(QJsonObject{{QStringLiteral("category_code"), QLatin1String(code)},
                                {QStringLiteral("category"), QString::fromUtf8(category)},
                                {QStringLiteral("operation"), QLatin1String(op)},
                                {QStringLiteral("key"), key},
                                {QStringLiteral("value"), value}});
    };
    // Walks the new values first for additions and changes, then the old ones for what is gone, so
    // the removed entries of a category stand at its end. With old {a: 1, b: 2} and new {a: 3, c:
    // 4} the result is a changed "1 -> 3", c added 4, b removed 2. Equal values give no entry.
    auto compareValues = [&](const char *code, const char *category, const QJsonObject &a, const QJsonObject &b) {
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (!a.contains(it.key()))
                add(code, category, "added", it.key(), text(it.value()));
            else if (text(a.value(it.key())) != text(it.value()))
                add(code, category, "changed", it.key(),
                    text(a.value(it.key())) + QStringLiteral(" -> ") + text(it.value()));
        }
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()))
                add(code, category, "removed", it.key(), text(it.value()));
    };
    compareValues("vehicle", "Jármű adatok", before.vehicle, after.vehicle);
    compareValues("orderdetails", "Rendelés adatok", before.orderdetails, after.orderdetails);
    // The option lists become objects keyed by code so that compareValues can be used on them.
    // Their order then no longer counts as a difference, and of a repeated code the last text is
    // compared.
    QJsonObject oldOptions, newOptions;
    for (const auto &o : before.options)
        oldOptions.insert(o.first, o.second);
    for (const auto &o : after.options)
        newOptions.insert(o.first, o.second);
    compareValues("options", "Opciók", oldOptions, newOptions);
    // The old side carries just the two order numbers from the request, not values from its XML.
    // The new side is the full entry built from its configuration.
    return QJsonObject{
        {QStringLiteral("normalized_diff_list"), diff},
        {QStringLiteral("obj_old"),
         QJsonObject{{QStringLiteral("base_data"),
                      QJsonObject{{QStringLiteral("factory_order_number"),
                                   text(memberOf(doc, QStringLiteral("factory_order_number")))},
                                  {QStringLiteral("dealer_order_number"),
                                   text(memberOf(doc, QStringLiteral("dealer_order_number")))}}}}},
        {QStringLiteral("obj_new"), orderDetailsEntry(after)}};
}

QString prettyXml(const QString &xml)
{
    QString out;
    QXmlStreamReader r(xml);
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    while (!r.atEnd()) {
        r.readNext();
        // The indentation already present would be written as text among the new line breaks, so
        // white space between elements is dropped and the writer lays the document out afresh with
        // two blanks for each level.
        if (r.isWhitespace())
            continue;
        w.writeCurrentToken(r);
    }
    // Broken XML throws with its line number, so the part formatted up to there is never returned
    // as if it were the whole.
    if (r.hasError())
        throw RpcError(QStringLiteral("make_xml_pretty_ex: %1 (line %2)").arg(r.errorString()).arg(r.lineNumber()));
    return out;
}

void setupMercedesGo(AppServer &server)
{
    Database &db = server.database();
    FileStore &files = server.files();
    // The configurator's and the factory's data the new vehicle windows read; an import
    // writes an offer (under the offers' right) or an order (under the orders').
    auto door = [](const char *name) {
        const QLatin1String n(name);
        for (const char *offer : {"import_quotation", "import_quotation_from_file", "write_mb_go_neg_vehicle"})
            if (n == QLatin1String(offer))
                return anyRightOf({"ncar_func_bid_create"});
        for (const char *order : {"import_order", "import_order_from_file", "import_order_status"})
            if (n == QLatin1String(order))
                return anyRightOf({"ncar_func_order_create"});
        return anyUser(AnyUser::Lookup, "the configurator's and the factory's data the new vehicle windows show");
    };
    // Registers a method under the interface's prefix with its rule and the installation check in
    // front, so the handlers below need neither. The handler is captured by value because it has
    // to outlive this function; the database is a reference into the server.
    auto method = [&](const char *name, std::function<QJsonValue(RpcContext &, const QJsonArray &)> handler) {
        server.registerMethod(QStringLiteral("MercedesGoInterface.") + QLatin1String(name), door(name),
                              [&db, handler](RpcContext &ctx, const QJsonArray &p) {
                                  requireInstalled(db);
                                  return handler(ctx, p);
                              });
    };
    method("exec_request_call_dll", [](RpcContext &, const QJsonArray &p) { return execRequest(docOf(p, 0)); });
    method("exec_response_call_dll", [](RpcContext &, const QJsonArray &p) { return execResponse(docOf(p, 0)); });
    method("make_xml_pretty_ex", [](RpcContext &, const QJsonArray &p) { return QJsonValue(prettyXml(text(p.at(0)))); });
    // An unknown offer is an answer and not an error: offer_number comes back empty and offer_id
    // is missing. Both returns are wrapped in QJsonValue so that the lambda has one return type.
    method("get_offer_data", [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject row =
            firstRow(db, QStringLiteral("select bid_id, bid_number from ncar_bid where bid_number = :n"),
                     {{"n", text(memberOf(docOf(p, 0), QStringLiteral("offer_number")))}});
        if (row.isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("offer_number"), QString()}});
        return QJsonValue(QJsonObject{{QStringLiteral("offer_number"), row.value(QStringLiteral("bid_number"))},
                                      {QStringLiteral("offer_id"), text(row.value(QStringLiteral("bid_id")))}});
    });
    method("get_order_data", [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = docOf(p, 0);
        const QString dealer = text(memberOf(doc, QStringLiteral("dealerorderno")));
        const QString factory = text(memberOf(doc, QStringLiteral("factoryorderno")));
        // The dealer's number decides when it is given, and the factory number is then not tried,
        // even without a match. The factory search is limited to new vehicles and takes the lowest
        // order id if several share a number. Without a match the answer is an empty object.
        const QJsonObject row =
            !dealer.isEmpty()
                ? firstRow(db, QStringLiteral("select own_order_number, factory_order_number from vehicle_order "
                                              "where own_order_number = :v"),
                           {{"v", dealer}})
                : firstRow(db, QStringLiteral("select own_order_number, factory_order_number from vehicle_order "
                                              "where factory_order_number = :v and new_used_flag = 'new' "
                                              "order by vehicle_order_id"),
                           {{"v", factory}});
        QJsonObject out;
        if (!row.isEmpty()) {
            out.insert(QStringLiteral("dealerorderno"), text(row.value(QStringLiteral("own_order_number"))));
            out.insert(QStringLiteral("factoryorderno"), text(row.value(QStringLiteral("factory_order_number"))));
        }
        return QJsonValue(out);
    });
    method("get_go_config_xml_by_offer_data", [&db](RpcContext &, const QJsonArray &p) {
        return storedXml(db, QStringLiteral("offer_number = :v"),
                         {{"v", text(memberOf(docOf(p, 0), QStringLiteral("offer_number")))}});
    });
    method("get_go_config_xml_by_order_data", [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = docOf(p, 0);
        const QString dealer = text(memberOf(doc, QStringLiteral("dealerorderno")));
        // Starts as null, so a request without a dealer number goes directly to the factory
        // number. Unlike get_order_data, a dealer number that finds nothing also falls back to it.
        QJsonValue xml;
        if (!dealer.isEmpty())
            xml = storedXml(db, QStringLiteral("dealer_order_number = :v"), {{"v", dealer}});
        if (xml.isNull())
            xml = storedXml(db, QStringLiteral("factory_order_number = :v"),
                            {{"v", text(memberOf(doc, QStringLiteral("factoryorderno")))}});
        return xml;
    });
    method("import_quotation", [&db](RpcContext &ctx, const QJsonArray &p) {
        return importQuotation(db, ctx, xmlArgument(p.at(0)), docOf(p, 1));
    });
    method("import_quotation_from_file", [&db, &files](RpcContext &ctx, const QJsonArray &p) {
        return importQuotation(db, ctx, importedFile(files, text(p.at(0))), docOf(p, 1));
    });
    method("import_order", [&db](RpcContext &ctx, const QJsonArray &p) {
        return importOrder(db, ctx, xmlArgument(p.at(0)), docOf(p, 1));
    });
    method("import_order_from_file", [&db, &files](RpcContext &ctx, const QJsonArray &p) {
        return importOrder(db, ctx, importedFile(files, text(p.at(0))), docOf(p, 1));
    });
    method("import_order_status", [&db](RpcContext &, const QJsonArray &p) { return importStatus(db, p.at(0).toArray()); });
    method("get_new_vehicle_data_list", [&db](RpcContext &, const QJsonArray &p) {
        return newVehicleDataList(db, docOf(p, 0), text(p.at(1)));
    });
    method("write_mb_go_neg_vehicle", [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = docOf(p, 0);
        execute(db,
                QStringLiteral("insert into mb_go_neg_vehicle (neg_vehicle_id, negotiation_id, negotiation_guid, "
                               "offer_number, created) values (:id, :neg, :guid, :nr, sysdate)"),
                {{"id", nextKey(db, "mb_go_neg_vehicle", "neg_vehicle_id")},
                 {"neg", keyOrNull(memberOf(doc, QStringLiteral("negotiation_id")))},
                 {"guid", text(memberOf(doc, QStringLiteral("negotiation_guid")))},
                 {"nr", text(memberOf(doc, QStringLiteral("offer_number")))}});
        return QJsonValue(true);
    });
    method("get_order_xml_from_srsds", [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = docOf(p, 0);
        const bool all = text(memberOf(doc, QStringLiteral("list_all"))) == u"true";
        QJsonArray out;
        // Numbers that are unknown, or belong to another site while list_all is off, are skipped
        // without a word. The answer can be shorter than the request and its positions need not
        // match it. A value that is not an array counts as no numbers.
        for (const QJsonValue &number : memberOf(doc, QStringLiteral("factoryorderno")).toArray()) {
            const QJsonObject row = firstRow(
                db, QStringLiteral("select xml from mb_go_srsds_order where factory_order_number = :f and "
                                   "(:all = 1 or site_id = :site)"),
                {{"f", text(number)}, {"all", all ? 1 : 0}, {"site", sessionSiteOf(ctx.session)}});
            if (!row.isEmpty())
                out.append(row.value(QStringLiteral("xml")));
        }
        return QJsonValue(out);
    });
    method("get_order_list_from_srsds", [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject doc = docOf(p, 0);
        const bool all = text(memberOf(doc, QStringLiteral("list_all"))) == u"true";
        const bool unfetched = text(memberOf(doc, QStringLiteral("onlyUnfetched"))) == u"true";
        // The switches are bound as 0 or 1, so one statement serves all combinations: with :all =
        // 1 the site test no longer matters, and with :u = 0 neither does the flag. left(10) keeps
        // the date part of a timestamp, and date() drops the time of the event, so both end days
        // count in full. Listing changes nothing, so the same call can be repeated.
        const QList<QJsonObject> rows = select(
            db,
            QStringLiteral("select factory_order_number, gostatus, event_date from mb_go_srsds_order where "
                           "date(event_date) between date(:f) and date(:t) and (:u = 0 or fetched = 'N') and "
                           "(:all = 1 or site_id = :site) order by event_date, factory_order_number"),
            {{"f", text(memberOf(doc, QStringLiteral("eventDateFrom"))).left(10)},
             {"t", text(memberOf(doc, QStringLiteral("eventDateTo"))).left(10)},
             {"u", unfetched ? 1 : 0},
             {"all", all ? 1 : 0},
             {"site", sessionSiteOf(ctx.session)}});
        QJsonArray out;
        for (const QJsonObject &r : rows)
            out.append(QJsonObject{{QStringLiteral("factoryorderno"), r.value(QStringLiteral("factory_order_number"))},
                                   {QStringLiteral("gostatus"), r.value(QStringLiteral("gostatus"))},
                                   {QStringLiteral("eventdate"), r.value(QStringLiteral("event_date"))}});
        return QJsonValue(out);
    });
    method("get_order_vcs_from_srsds", [&db](RpcContext &, const QJsonArray &p) {
        const QString code = text(memberOf(docOf(p, 0), QStringLiteral("online_code")));
        const QJsonObject row =
            firstRow(db, QStringLiteral("select xml from mb_go_vcs_code where online_code = :c"), {{"c", code}});
        // An unknown code is thrown as a fixed prefix followed by compact JSON. The code, message
        // and reason can thus be read as separate fields from the one text that an RpcError
        // carries.
        if (row.isEmpty()) {
            const QJsonObject fault{
                {QStringLiteral("__dict__"),
                 QJsonObject{{QStringLiteral("vcs_fault_code"), QStringLiteral("VCS-404")},
                             {QStringLiteral("vcs_fault_message"), QStringLiteral("Ismeretlen online kód: %1").arg(code)},
                             {QStringLiteral("reason"), QStringLiteral("A VCS nem ismeri a kódot")}}}};
            throw RpcError(QStringLiteral("MercedesVCSSRSException:") +
                           QString::fromUtf8(QJsonDocument(fault).toJson(QJsonDocument::Compact)));
        }
        return row.value(QStringLiteral("xml"));
    });
    method("compare_vehicle_data", [](RpcContext &, const QJsonArray &p) { return compareVehicleData(docOf(p, 0)); });
    // The GO technical data of a printed deal's vehicle, which a deal document's MB_GO_TD
    // fields take. The stand-in keeps no technical data of the manufacturer's
    // configurations: the row set comes with its columns and no row, so those fields stay
    // empty and the rest of the document is written.
    method("get_template_print_history_mb_go_order_data", [&db](RpcContext &, const QJsonArray &) {
        static const char *const columns[] = {
            "displacement", "ratedoutputkW", "ratedoutputhp", "co2emissioneuronorm", "fuelconsumptioneuronorm",
            "fuelconsumptionurbanmin", "fuelconsumptionurbanmax", "fuelconsumptionextraurbanmin",
            "fuelconsumptionextraurbanmax", "enginespeedratedoutput", "maximumspeed", "acceleration",
            "maximumtorque", "transmissiontypeofgearshift", "fueltype", "exhaustemissionstandard", "wheelbase",
            "permittedgrossvehicleweight", "payload", "co2WLTC", "fcWLTC", "co2WeightedOVCHEV", "fcWeighted",
            "perWLTC", "co2WLTCGas", "fcWLTCFCHEV", "fcWeightedOVCFCHV", "fcWLTCGas", "co2Extraurban", "co2Nefz",
            "co2Urban", "co2Weighted", "co2NefzGas"};
        // Builds items such as null "co2WLTC", joined by commas. The quotes keep the mixed case of
        // the names, by which the fields are found. The names come from the fixed list above and
        // never from the request.
        QStringList selected;
        for (const char *column : columns)
            selected << QStringLiteral("null \"%1\"").arg(QLatin1String(column));
        return QJsonValue(db.executeQuery(
            QStringLiteral("select %1 from dual where 1 = 0").arg(selected.join(QStringLiteral(", "))), QJsonArray()));
    });
    // An offer or an order of the configurator is linked to its negotiation by those
    // who may make one (the GO panel's rights).
    requireRightsFor(db, {{"MercedesGoInterface.write_mb_go_neg_vehicle",
                           {{QStringLiteral("ncar_func_bid_create"), QStringLiteral("ncar_func_order_create")}}}});
}

// Registers the area under its name; the methods themselves are added when setupMercedesGo is
// called with a server.
const AreaRegistration mercedesGoArea("interfaces_mercedes_go", &setupMercedesGo);

} // namespace

} // namespace qiro::server
