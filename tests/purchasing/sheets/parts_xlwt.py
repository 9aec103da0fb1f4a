# Writes a parts list with xlwt: texts, numbers, a date, booleans.
import datetime, sys, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Sheet1")
date = xlwt.easyxf(num_format_str="YYYY-MM-DD")
rows = [["编码", "名称", "数量", "进价", "到货日期", "含税"],
        ["P-01", "刹车片", 5, 10.25, datetime.date(2024, 3, 15), True],
        ["0012", "滤清器", 120000, -3.5, datetime.date(2000, 2, 29), False]]
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        if isinstance(value, datetime.date): ws.write(r, c, value, date)
        else: ws.write(r, c, value)
wb.save(sys.argv[1])
