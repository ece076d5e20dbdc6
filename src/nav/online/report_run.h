// A reporting run as the program and raktar-db start it: the settings and
// this workstation's credentials, the invoices of the data directory, the
// run itself.
#pragma once

#include "nav/online/reporter.h"
#include "nav/online/secret_box.h"
#include "nav/online/settings.h"

namespace nav {

// Reports what is pending. When reporting is off or not set up on this
// workstation nothing is asked of the service, and the summary says why
// (failed set).
ReportSummary ReportPending(engine::Engine& e, const DataDirs& dirs, SecretBox& box, InvoiceExporter exporter,
                            ReportOptions options = {});

// What ReportPending would send and settle, without the network and
// without writing anything.
ReportPlan PlanPending(engine::Engine& e, const DataDirs& dirs, InvoiceExporter exporter);

}  // namespace nav
