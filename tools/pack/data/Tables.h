#pragma once

namespace pack {

class Build;

// assets/tables: the data tables, checked against their schemas and one another, and a header for each schema.
void compileTables(Build& build);

} // namespace pack
