#pragma once
// One reference server for the GO cases: the interface installed for each case (and taken
// away at its end), a logged-in superuser, the simulation library recording what reached
// it, the bridge's settings back to their start values after each case.

#include "../vehicles/vhcsalesfixture.h"

#include "interfaces/common/interfacesmodule.h"
#include "interfaces/mercedes_go/gobridge.h"
#include "shell/shareddatamod.h"

#include <QFile>
#include <QTemporaryDir>

namespace gotest {

class GoSuite : public vhcsalestest::VhcSalesSuite
{
protected:
    static void SetUpTestSuite()
    {
        VhcSalesSuite::SetUpTestSuite();
        RegisterInterfacesModule();
    }
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        ASSERT_TRUE(temp.isValid());
        m_previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        qputenv("QIRO_GO_SIMULATION_LOG", simulationLog().toLocal8Bit());
        serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesGoInterface')"));
        login();
        SetIsSuperUser(true);
        // The terminal's GO settings as every case starts from them, whatever an earlier
        // case stored: the simulation library, no user, no folders, no logs.
        const QString section = QStringLiteral("VNKINI_STORE");
        dm->ProfileWriteString(section, QStringLiteral("mb_go_dll_filename"), QStringLiteral("GO_Simulation.dll"));
        for (const char *key : {"mb_go_portal_user_id", "mb_go_export_dir", "mb_go_import_dir", "mb_go_dealer_no",
                                "mb_go_destination_key"})
            dm->ProfileWriteString(section, QLatin1String(key), QString());
        dm->ProfileWriteBool(section, QStringLiteral("mb_go_log_xml"), false);
        s_server->requests(true);
    }
    void TearDown() override
    {
        // A case that left the library loaded lets it go before the next one.
        GoBridgeSettings::Instance().PortalSessionId.clear();
        if (GoLibraryLoaded()) {
            QString ignored;
            CallGoDllFunction(QStringLiteral("closePortalSessionFunction"), QString(), ignored,
                              QStringLiteral("GO_Simulation.dll"), false, QString());
        }
        GoBridgeSettings::Instance().Clear();
        serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesGoInterface'"));
        qunsetenv("QIRO_GO_SIMULATION_LOG");
        if (m_previousTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previousTmp);
        VhcSalesSuite::TearDown();
    }
    QString simulationLog() const { return temp.filePath(QStringLiteral("simulation.log")); }
    // What reached the simulation library: function names and request bytes.
    QByteArray simulationCalls() const
    {
        QFile f(simulationLog());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList goMethods()
    {
        QStringList out;
        for (const auto &r : s_server->requests(true))
            if (r.method.startsWith(QLatin1String("MercedesGoInterface.")))
                out << r.method.mid(20);
        return out;
    }

    QTemporaryDir temp;

private:
    QByteArray m_previousTmp;
};

} // namespace gotest
