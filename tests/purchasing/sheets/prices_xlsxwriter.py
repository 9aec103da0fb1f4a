# Writes a price list with xlsxwriter: its formulas stored with 0 as their
# value and the workbook marked for a full recalculation on load; and the
# built-in date and time formats of Chinese Excel (ids 27-36, 50-58), each
# on the moment 2024-03-15 12:00.
import sys
import xlsxwriter
wb = xlsxwriter.Workbook(sys.argv[1])
ws = wb.add_worksheet("Sheet1")
ws.write_row(0, 0, ["编码", "名称", "进价", "售价", "数量"])
ws.write_row(1, 0, ["P-01", "刹车片", 10])
ws.write_formula(1, 3, "=C2*1.3")
ws.write_number(1, 4, 5)
ws.write_row(2, 0, ["P-02", "机油滤", 20.5])
ws.write_formula(2, 3, "=ROUND(C3*1.3,2)")
ws.write_formula(2, 4, "=E2*2")
dates = wb.add_worksheet("Sheet2")
dates.write_row(0, 0, ["格式", "时刻"])
for row, fmt in enumerate(list(range(27, 37)) + list(range(50, 59)), start=1):
    dates.write_number(row, 0, fmt)
    dates.write_number(row, 1, 45366.5, wb.add_format({"num_format": fmt}))
wb.close()
