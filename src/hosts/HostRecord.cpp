/*
 * Turns one host record into the texts of its list row: the state column picks between two state
 * fields, and the configuration column joins three fields.
 */
#include "hosts/HostRecord.h"

namespace cloud {

std::string HostRecord::shownState() const
{
    // For example, status "已到期" with any zt gives "已到期", while another status with an empty zt
    // gives that status.
    return !zt.empty() && status != "已到期" ? zt : status;
}

std::string HostRecord::configText() const
{
    return cpu + memory + bandwidth;
}

HostCells HostRecord::cells() const
{
    HostCells row;
    row[ColumnProductType] = productType;
    row[ColumnName] = name;
    row[ColumnAddress] = address;
    row[ColumnState] = shownState();
    row[ColumnConfig] = configText();
    row[ColumnExpiry] = expiry;
    row[ColumnId] = id;
    row[ColumnRemark] = remark;
    return row;
}

} // namespace cloud
