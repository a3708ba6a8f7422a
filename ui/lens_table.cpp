/*
 * Gets the lens table by writing the carried bytes to the table file and reading them back.
 */
#include "ui/lens_table.h"

#include "resources/carried_table.h"

lens::TLensTable LoadLensTable() {
    return lens::WriteAndReadBackTable(CarriedLensTableBytes(), kLensTableFileName);
}
