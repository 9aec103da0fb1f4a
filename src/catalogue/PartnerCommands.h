#pragma once

namespace axle::catalogue {

// Registers the openers of the main-menu items "1.配件属性定义" (D2_1),
// "2.配件名称定义" (D2_2), "1.客户档案" (U8_1) and "2.供应商档案" (U8_2).
void registerPartAndPartnerCommands();

}  // namespace axle::catalogue
