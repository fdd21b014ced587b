#pragma once
// The negotiation editor's cases: one reference server per suite, negotiations seeded
// under the cases' own ids, the editor opened as the search opens it and driven inside
// its modal loop.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zmessagedlg.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"

#include <QString>

#include <functional>

namespace vhcnegtest {

using choosertest::OnModal;

class VhcNegotiationEditor : public vhcsalestest::VhcSalesSuite
{
protected:
    static void seedNegotiation(int id, const QString &guid, int revision, int state, int status)
    {
        serverSql(QStringLiteral("insert into vhc_negotiation (id, guid, site_id, serial_number, serial_number_prefix, "
                                 "serial_number_year, serial_number_serial, serial_number_revision, state_id, "
                                 "status_id, substatus_id, salesman_usr_id, administrator_usr_id, cus_id, memo, "
                                 "record_create_date) values (%1, '%2', 1, 'TN/2026/%1', 'TN', 2026, %1, %3, %4, %5, "
                                 "2, 2, 2, 6, 'Egyeztetés', '2026-0%3-05 09:00:00')")
                      .arg(id)
                      .arg(guid)
                      .arg(revision)
                      .arg(state)
                      .arg(status));
    }
    static void setParam(const char *code, int value)
    {
        serverSql(QStringLiteral("insert or replace into system_params (code, params_type, num_value) values "
                                 "('%1', 'N', %2)")
                      .arg(QLatin1String(code))
                      .arg(value));
    }
    static void dropParam(const char *code)
    {
        serverSql(QStringLiteral("delete from system_params where code = '%1'").arg(QLatin1String(code)));
    }
    // Opens the editor and runs the action on it; the result of the opening.
    bool openEditor(int mode, int id, const std::function<void(TfrmVhcNegotiationDetails *)> &action,
                    bool *answered = nullptr)
    {
        OnModal<TfrmVhcNegotiationDetails> onWindow([&](TfrmVhcNegotiationDetails *w) {
            action(w);
            w->close();
            if (w->isVisible())
                w->reject();
        });
        TVhcNegotiationOpen request;
        request.mode = mode;
        request.id = id;
        if (id > 0) {
            request.serialNumber = serverValue(QStringLiteral("select serial_number from vhc_negotiation where id = %1").arg(id));
            request.guid = serverValue(QStringLiteral("select guid from vhc_negotiation where id = %1").arg(id));
        }
        const bool saved = OpenVhcNegotiationDetails(request);
        if (answered)
            *answered = onWindow.answered();
        return saved;
    }
    static QString lastMessage(const qiro::test::MessageDialogRecorder &d)
    {
        return d.messages().isEmpty() ? QString() : d.messages().last();
    }
};

} // namespace vhcnegtest
