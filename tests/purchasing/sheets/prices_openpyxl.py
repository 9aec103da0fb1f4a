# Writes the price lists with openpyxl (formulas without results: openpyxl calculates nothing).
import datetime, sys
from openpyxl import Workbook
wb = Workbook()
ws = wb.active
ws.title = "Sheet1"
ws.append(["编码", "名称", "进价", "售价", "规格", "到货日期", "含税", "数量", "备注", "入库时间"])
ws.append(["P-01", "刹车片", 10, "=C2*1.3", '=A2&"-前"', datetime.date(2024, 3, 15), True, 5, "=1/0", datetime.datetime(2024, 3, 15, 14, 30, 0)])
ws.append(["P-02", "机油滤", 20.5, "=ROUND(C3*1.3,2)", '=IF(C3>20,"大号","小号")', "=F2+1", "=C3>20", 2, "正常", None])
ws.append(["0012", "火花塞", 8, "=C4*1.3", '=""', datetime.date(1999, 12, 31), False, "=H2*2", None, None])
ws["F2"].number_format = "yyyy-mm-dd"
ws["F3"].number_format = "yyyy\"年\"m\"月\"d\"日\""
ws["F4"].number_format = "mm-dd-yy"   # the built-in format 14
ws["J2"].number_format = "yyyy-mm-dd hh:mm:ss"
ws2 = wb.create_sheet("Sheet2")
ws2.append(["编码", "名称", "进价", "售价"])
ws2.append(["P-05", "雨刮", 12, "=C2*1.3"])
ws2.append(["P-06", "皮带", 30, "=C3/0"])
wb.save(sys.argv[1])
