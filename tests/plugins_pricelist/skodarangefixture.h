#pragma once
// A session on the reference server as the plug-in sees it from inside the client: logged in,
// the seeded Škoda range handed over, the plug-in's options kept and put back after the case.

#include "chooserfixture.h"
#include "fakeoffice.h"

#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"

namespace pricelisttest {

class SkodaRangeTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        nuxo::ResetPluginShared();
        nuxo::GlobalOptions().AssignTo(m_options);
        ShareSkodaRange(session.get());
    }
    void TearDown() override
    {
        m_options.AssignTo(nuxo::GlobalOptions());
        nuxo::ResetPluginShared();
        ChooserSessionTest::TearDown();
    }

private:
    nuxo::TZAOptions m_options;
};

} // namespace pricelisttest
