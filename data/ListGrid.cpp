#include "data/ListGrid.h"

#include "data/PropertyCheck.h"
#include "data/Provider.h"
#include "data/SystemColours.h"
#include "guilib/MessageBox.h"

#include <cstdint>
#include <string>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/grid.h>

namespace Zorvel {

wxColour listRowColour(bool readOnly, int row)
{
    return readOnly ? systemMenuColour : getCellColour(static_cast<std::uint32_t>(row));
}

void setCellFont(wxGrid* grid, int row, int column, const wxFont* font)
{
    if (font)
        grid->SetCellFont(row, column, *font);
}

wxWindow* gridMessageParent(wxGrid* grid)
{
    return grid ? grid->GetParent() : nullptr;
}

bool applyCellCheck(wxGridEvent& event, wxGrid* grid, const PropertyCheck& check)
{
    if (check.eVerdict_ != PropertyCheck::Verdict::Veto)
        return true;
    event.Veto();
    const std::wstring text =
        check.sMessage_ + Provider::technicalInfo(event.GetRow(), event.GetCol(), event.GetString(), check.sFilter_);
    showMessage(text, MessageKind::Error, gridMessageParent(grid));
    return false;
}

bool applyStorableCheck(wxGridEvent& event, wxGrid* grid)
{
    return applyCellCheck(event, grid, checkStorable(event.GetString().ToStdWstring()));
}

bool confirmRowDeletion(wxGrid* grid, const std::wstring& question)
{
    return showMessage(question, MessageKind::Warning, gridMessageParent(grid),
                       wxYES_NO | wxNO_DEFAULT) == wxYES;
}

} // namespace Zorvel
