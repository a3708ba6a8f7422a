#include "ui/lens_table.h"

#include "resources/carried_table.h"

lens::TLensTable LensTable;

void LoadLensTable() {
    LensTable = lens::WriteAndReadBackTable(CarriedLensTableBytes(), kLensTableFileName);
}
