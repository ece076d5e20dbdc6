/*
 * Wires the stored reporting settings, the workstation's service configuration and the invoices of
 * the central directory into a Reporter, either to run it or only to plan.
 */
#include "nav/online/report_run.h"

namespace nav {

ReportSummary ReportPending(engine::Engine& e, const DataDirs& dirs, SecretBox& box, InvoiceExporter exporter,
                            ReportOptions options) {
    QString why;
    const std::optional<ServiceConfig> config = OpenServiceConfig(e, dirs, box, &why);
    // Without a configuration no Reporter is built, and the summary carries only the reason
    // OpenServiceConfig gave.
    if (!config) {
        ReportSummary s;
        s.failed = true;
        s.lines << why;
        return s;
    }
    StoredInvoices invoices(e, dirs.central, std::move(exporter));
    Reporter reporter(e, dirs.central, invoices, LoadSettings(e, dirs).from, std::move(options));
    return reporter.Run(*config);
}

ReportPlan PlanPending(engine::Engine& e, const DataDirs& dirs, InvoiceExporter exporter) {
    StoredInvoices invoices(e, dirs.central, std::move(exporter));
    Reporter reporter(e, dirs.central, invoices, LoadSettings(e, dirs).from);
    return reporter.Plan();
}

}  // namespace nav
