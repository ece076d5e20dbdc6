// Opening a shared table component for a list. The data module's
// components are shared by every window: the invoice list, for one, leaves
// its item table scoped to the highlighted invoice while it is open or
// hidden. A list therefore opens its table through KorlatlanNyitas, which
// drops any scope and filter left on it and sets the order it walks in.
#pragma once

namespace dataset {
class TTzDbf;
}

namespace print {

// Opens the table when it is closed, drops any scope and filter, sets the
// order (a tag position, 0: record order) and goes to the first record.
void KorlatlanNyitas(dataset::TTzDbf& tabla, int rendezes);

}  // namespace print
