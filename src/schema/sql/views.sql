-- Views of an AXLE database.
--
-- Current and archived rows are combined once, in the "_ALL_" views, which
-- mark each row with ls_bs ("0" current, "1" archived); the current-only and
-- archive-only views select from them by that mark. Lines are joined to their
-- header on business number and tenant.
--
-- The views read by settlement and statistics (the "_TJ" views, VIEW_XSGL001,
-- VIEW_JHGL001 and the cash journal) give returns (TH, RT) negative
-- quantities and amounts, so that sums over mixed kinds net a return against
-- the sale or receipt it undoes; every other view shows rows as stored.

-- ------------------------------------------------------------ sales side

-- Sales headers, current and archived, as stored.
CREATE VIEW VIEW_XSGL001_JOIN_XSGL006 AS
SELECT XSGL001.*, '0' AS ls_bs FROM XSGL001
UNION ALL
SELECT XSGL006.*, '1' AS ls_bs FROM XSGL006;

-- Sales lines with their header's date, customer and state (rk_bs_dj),
-- current and archived. sl_yt is the quantity returned so far; the printed
-- name's initials also appear as pjmc_dd_jm.
CREATE VIEW VIEW_XSGL001_2_ALL_XSGL006_7 AS
SELECT l.*, h.ywrq, h.khmc, h.khmc_jm, h.rk_bs AS rk_bs_dj,
  COALESCE(l.sl_yk - l.sl_kt, 0) AS sl_yt, l.pjmc_jm_dd AS pjmc_dd_jm
FROM (SELECT XSGL002.*, '0' AS ls_bs FROM XSGL002
      UNION ALL
      SELECT XSGL007.*, '1' AS ls_bs FROM XSGL007) l
JOIN VIEW_XSGL001_JOIN_XSGL006 h ON h.ywdh = l.ywdh AND h.SOFT_ZFDMC = l.SOFT_ZFDMC AND h.ls_bs = l.ls_bs;

-- The same, current lines only and archived lines only: the columns and
-- rows of the view above with that ls_bs, joined on the base tables (no
-- union to compute first), so that an index serves a list's order and each
-- line's id is unique (a header is unique per tenant and number).
CREATE VIEW VIEW_XSGL001_JOIN_XSGL002 AS
SELECT l.*, '0' AS ls_bs, h.ywrq, h.khmc, h.khmc_jm, h.rk_bs AS rk_bs_dj,
  COALESCE(l.sl_yk - l.sl_kt, 0) AS sl_yt, l.pjmc_jm_dd AS pjmc_dd_jm
FROM XSGL002 l JOIN XSGL001 h ON h.ywdh = l.ywdh AND h.SOFT_ZFDMC = l.SOFT_ZFDMC;

CREATE VIEW VIEW_XSGL006_JOIN_XSGL007 AS
SELECT l.*, '1' AS ls_bs, h.ywrq, h.khmc, h.khmc_jm, h.rk_bs AS rk_bs_dj,
  COALESCE(l.sl_yk - l.sl_kt, 0) AS sl_yt, l.pjmc_jm_dd AS pjmc_dd_jm
FROM XSGL007 l JOIN XSGL006 h ON h.ywdh = l.ywdh AND h.SOFT_ZFDMC = l.SOFT_ZFDMC;

-- Sales headers for statistics, current and archived, returns negative.
-- pjlr, the parts profit, is the parts total less their cost.
CREATE VIEW VIEW_XSGL001_ALL_XSGL006 AS
SELECT id, ywdh, ywrq, ywsj, khmc, khmc_jm, khmc_wbjm, khdm, lxr, lxdh, fkfs, fkfs_bs, fplx, sl, zdy, ywy, bz, ysfs, bzfs, thyy,
  fh * zjje AS zjje, fh * yfyf AS yfyf, fh * yhje AS yhje, fh * yisje AS yisje, fh * dsjke AS dsjke, fh * hxje AS hxje,
  fh * jhje AS jhje, hkrq, hkbs, js_bs, bj_bs, ywdh_bj, fh * zjje_dd AS zjje_dd, rk_bs, shy, shrq, shbz,
  fh * ysje AS ysje, fh * ysje_dd AS ysje_dd, fh * sqje AS sqje, fh * bhsje AS bhsje, fh * zzs AS zzs,
  fh * (COALESCE(zjje, 0) - COALESCE(jhje, 0)) AS pjlr,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs
FROM (SELECT h.*, CASE WHEN h.ywdh LIKE '%TH%' ESCAPE '!' THEN -1 ELSE 1 END AS fh FROM VIEW_XSGL001_JOIN_XSGL006 h) h;

-- The same, current and archived apart, on the base tables.
CREATE VIEW VIEW_XSGL001_TJ AS
SELECT id, ywdh, ywrq, ywsj, khmc, khmc_jm, khmc_wbjm, khdm, lxr, lxdh, fkfs, fkfs_bs, fplx, sl, zdy, ywy, bz, ysfs, bzfs, thyy,
  fh * zjje AS zjje, fh * yfyf AS yfyf, fh * yhje AS yhje, fh * yisje AS yisje, fh * dsjke AS dsjke, fh * hxje AS hxje,
  fh * jhje AS jhje, hkrq, hkbs, js_bs, bj_bs, ywdh_bj, fh * zjje_dd AS zjje_dd, rk_bs, shy, shrq, shbz,
  fh * ysje AS ysje, fh * ysje_dd AS ysje_dd, fh * sqje AS sqje, fh * bhsje AS bhsje, fh * zzs AS zzs,
  fh * (COALESCE(zjje, 0) - COALESCE(jhje, 0)) AS pjlr,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs
FROM (SELECT h.*, '0' AS ls_bs, CASE WHEN h.ywdh LIKE '%TH%' ESCAPE '!' THEN -1 ELSE 1 END AS fh FROM XSGL001 h) h;

CREATE VIEW VIEW_XSGL006_TJ AS
SELECT id, ywdh, ywrq, ywsj, khmc, khmc_jm, khmc_wbjm, khdm, lxr, lxdh, fkfs, fkfs_bs, fplx, sl, zdy, ywy, bz, ysfs, bzfs, thyy,
  fh * zjje AS zjje, fh * yfyf AS yfyf, fh * yhje AS yhje, fh * yisje AS yisje, fh * dsjke AS dsjke, fh * hxje AS hxje,
  fh * jhje AS jhje, hkrq, hkbs, js_bs, bj_bs, ywdh_bj, fh * zjje_dd AS zjje_dd, rk_bs, shy, shrq, shbz,
  fh * ysje AS ysje, fh * ysje_dd AS ysje_dd, fh * sqje AS sqje, fh * bhsje AS bhsje, fh * zzs AS zzs,
  fh * (COALESCE(zjje, 0) - COALESCE(jhje, 0)) AS pjlr,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs
FROM (SELECT h.*, '1' AS ls_bs, CASE WHEN h.ywdh LIKE '%TH%' ESCAPE '!' THEN -1 ELSE 1 END AS fh FROM XSGL006 h) h;

CREATE VIEW VIEW_XSGL001_001_TJ AS
SELECT * FROM VIEW_XSGL001_TJ;

-- Receivables open for settlement: booked sales, transfers and returns that
-- still carry an amount owed. The settlement tick js_bs is written through it.
CREATE VIEW VIEW_XSGL001 AS
SELECT * FROM VIEW_XSGL001_TJ
WHERE (rk_bs = '2' OR rk_bs = '4') AND ywdh NOT LIKE '%BJ%' ESCAPE '!' AND ROUND(sqje, 2) <> 0;
{PG: CREATE FUNCTION VIEW_XSGL001_js_bs() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN UPDATE XSGL001 SET js_bs = NEW.js_bs WHERE id = OLD.id; RETURN NEW; END';}
{PG: CREATE TRIGGER VIEW_XSGL001_js_bs INSTEAD OF UPDATE ON VIEW_XSGL001 FOR EACH ROW EXECUTE FUNCTION VIEW_XSGL001_js_bs();}
{SQLITE: CREATE TRIGGER VIEW_XSGL001_js_bs INSTEAD OF UPDATE OF js_bs ON VIEW_XSGL001 BEGIN UPDATE XSGL001 SET js_bs = NEW.js_bs WHERE id = OLD.id; END;}

-- Sales lines of booked vouchers for statistics, current and archived,
-- returns negative. lr_mx is the line's sale value less its cost; bhsje and
-- zzs split the unit price into net and tax by the line's rate.
CREATE VIEW VIEW_XSGL001_2_ALL_XSGL006_7_TJ AS
SELECT id, ywdh, ywdh_bj, glkc_id, glth_id, ck_dd, ck_bs, ck_y_th, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, cd, dw, ck, hw,
  ycbm, hhm, pjfl, gg, fh * sl AS sl, sl_yk, sl_kt, sl_1, sl_yr, sl_bc, jhdj, xsdj, zzsl,
  pjbm_dd, pjmc_dd, pjmc_jm_dd, cx_dd, cx_jm_dd, cd_dd, fh * sl_dd AS sl_dd, xsdj_dd, pjbz, gysmc_jj, gysmc_jj_jm, check_bs, rk_bs,
  fh * jhje AS jhje, fh * xsje AS xsje, fh * se AS se, fh * xsje_dd AS xsje_dd, fh * se_dd AS se_dd, sl_wr, sl_x,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs, ywrq, khmc, khmc_jm, rk_bs_dj,
  fh * (COALESCE(xsje, 0) - COALESCE(jhje, 0)) AS lr_mx,
  COALESCE(ROUND(COALESCE(xsdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(xsdj, 0)) AS bhsje,
  COALESCE(xsdj, 0) - COALESCE(ROUND(COALESCE(xsdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(xsdj, 0)) AS zzs
FROM (SELECT v.*, CASE WHEN v.ywdh LIKE '%TH%' ESCAPE '!' THEN -1 ELSE 1 END AS fh
      FROM VIEW_XSGL001_2_ALL_XSGL006_7 v WHERE v.rk_bs_dj = '2' OR v.rk_bs_dj = '4') v;

-- The same, current and archived apart, over the views of the lines above
-- that join the base tables.
CREATE VIEW VIEW_XSGL001_JOIN_XSGL002_TJ AS
SELECT id, ywdh, ywdh_bj, glkc_id, glth_id, ck_dd, ck_bs, ck_y_th, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, cd, dw, ck, hw,
  ycbm, hhm, pjfl, gg, fh * sl AS sl, sl_yk, sl_kt, sl_1, sl_yr, sl_bc, jhdj, xsdj, zzsl,
  pjbm_dd, pjmc_dd, pjmc_jm_dd, cx_dd, cx_jm_dd, cd_dd, fh * sl_dd AS sl_dd, xsdj_dd, pjbz, gysmc_jj, gysmc_jj_jm, check_bs, rk_bs,
  fh * jhje AS jhje, fh * xsje AS xsje, fh * se AS se, fh * xsje_dd AS xsje_dd, fh * se_dd AS se_dd, sl_wr, sl_x,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs, ywrq, khmc, khmc_jm, rk_bs_dj,
  fh * (COALESCE(xsje, 0) - COALESCE(jhje, 0)) AS lr_mx,
  COALESCE(ROUND(COALESCE(xsdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(xsdj, 0)) AS bhsje,
  COALESCE(xsdj, 0) - COALESCE(ROUND(COALESCE(xsdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(xsdj, 0)) AS zzs
FROM (SELECT v.*, CASE WHEN v.ywdh LIKE '%TH%' ESCAPE '!' THEN -1 ELSE 1 END AS fh
      FROM VIEW_XSGL001_JOIN_XSGL002 v WHERE v.rk_bs_dj = '2' OR v.rk_bs_dj = '4') v;

CREATE VIEW VIEW_XSGL006_JOIN_XSGL007_TJ AS
SELECT id, ywdh, ywdh_bj, glkc_id, glth_id, ck_dd, ck_bs, ck_y_th, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, cd, dw, ck, hw,
  ycbm, hhm, pjfl, gg, fh * sl AS sl, sl_yk, sl_kt, sl_1, sl_yr, sl_bc, jhdj, xsdj, zzsl,
  pjbm_dd, pjmc_dd, pjmc_jm_dd, cx_dd, cx_jm_dd, cd_dd, fh * sl_dd AS sl_dd, xsdj_dd, pjbz, gysmc_jj, gysmc_jj_jm, check_bs, rk_bs,
  fh * jhje AS jhje, fh * xsje AS xsje, fh * se AS se, fh * xsje_dd AS xsje_dd, fh * se_dd AS se_dd, sl_wr, sl_x,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs, ywrq, khmc, khmc_jm, rk_bs_dj,
  fh * (COALESCE(xsje, 0) - COALESCE(jhje, 0)) AS lr_mx,
  COALESCE(ROUND(COALESCE(xsdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(xsdj, 0)) AS bhsje,
  COALESCE(xsdj, 0) - COALESCE(ROUND(COALESCE(xsdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(xsdj, 0)) AS zzs
FROM (SELECT v.*, CASE WHEN v.ywdh LIKE '%TH%' ESCAPE '!' THEN -1 ELSE 1 END AS fh
      FROM VIEW_XSGL006_JOIN_XSGL007 v WHERE v.rk_bs_dj = '2' OR v.rk_bs_dj = '4') v;

-- --------------------------------------------------------- purchase side

-- Purchase headers, current and archived, as stored.
CREATE VIEW VIEW_JHGL001_ALL_JHGL004 AS
SELECT JHGL001.*, '0' AS ls_bs FROM JHGL001
UNION ALL
SELECT JHGL004.*, '1' AS ls_bs FROM JHGL004;

-- Purchase lines, current and archived, as stored.
CREATE VIEW VIEW_JHGL002_ALL_JHGL005 AS
SELECT JHGL002.*, '0' AS ls_bs FROM JHGL002
UNION ALL
SELECT JHGL005.*, '1' AS ls_bs FROM JHGL005;

-- Purchase lines with their header's date, supplier and state (rk_bs_dj),
-- current and archived; sl_yt is the quantity returned so far; the value of
-- the quantity at the other prices, and the unit cost split into net and tax
-- by the line's rate.
CREATE VIEW VIEW_JHGL001_2_ALL_JHGL004_5 AS
SELECT l.*, h.ywrq, h.gysmc, h.gysmc_jm, h.rk_bs AS rk_bs_dj, COALESCE(l.sl_yk - l.sl_kt, 0) AS sl_yt,
  COALESCE(l.sl, 0) * COALESCE(l.ycdj, 0) AS ycje, COALESCE(l.sl, 0) * COALESCE(l.pfdj, 0) AS pfje,
  COALESCE(l.sl, 0) * COALESCE(l.dbdj, 0) AS dbje, COALESCE(l.sl, 0) * COALESCE(l.wbdj, 0) AS wbje,
  COALESCE(ROUND(COALESCE(l.jhdj, 0) / NULLIF(1 + COALESCE(l.zzsl, 0) / 100.0, 0), 4), COALESCE(l.jhdj, 0)) AS bhsje,
  COALESCE(l.jhdj, 0) - COALESCE(ROUND(COALESCE(l.jhdj, 0) / NULLIF(1 + COALESCE(l.zzsl, 0) / 100.0, 0), 4), COALESCE(l.jhdj, 0)) AS zzs
FROM VIEW_JHGL002_ALL_JHGL005 l
JOIN VIEW_JHGL001_ALL_JHGL004 h ON h.ywdh = l.ywdh AND h.SOFT_ZFDMC = l.SOFT_ZFDMC AND h.ls_bs = l.ls_bs;

-- The same, current lines only and archived lines only, joined on the base
-- tables (see the sales lines).
CREATE VIEW VIEW_JHGL001_JOIN_JHGL002 AS
SELECT l.*, '0' AS ls_bs, h.ywrq, h.gysmc, h.gysmc_jm, h.rk_bs AS rk_bs_dj, COALESCE(l.sl_yk - l.sl_kt, 0) AS sl_yt,
  COALESCE(l.sl, 0) * COALESCE(l.ycdj, 0) AS ycje, COALESCE(l.sl, 0) * COALESCE(l.pfdj, 0) AS pfje,
  COALESCE(l.sl, 0) * COALESCE(l.dbdj, 0) AS dbje, COALESCE(l.sl, 0) * COALESCE(l.wbdj, 0) AS wbje,
  COALESCE(ROUND(COALESCE(l.jhdj, 0) / NULLIF(1 + COALESCE(l.zzsl, 0) / 100.0, 0), 4), COALESCE(l.jhdj, 0)) AS bhsje,
  COALESCE(l.jhdj, 0) - COALESCE(ROUND(COALESCE(l.jhdj, 0) / NULLIF(1 + COALESCE(l.zzsl, 0) / 100.0, 0), 4), COALESCE(l.jhdj, 0)) AS zzs
FROM JHGL002 l JOIN JHGL001 h ON h.ywdh = l.ywdh AND h.SOFT_ZFDMC = l.SOFT_ZFDMC;

CREATE VIEW VIEW_JHGL004_JOIN_JHGL005 AS
SELECT l.*, '1' AS ls_bs, h.ywrq, h.gysmc, h.gysmc_jm, h.rk_bs AS rk_bs_dj, COALESCE(l.sl_yk - l.sl_kt, 0) AS sl_yt,
  COALESCE(l.sl, 0) * COALESCE(l.ycdj, 0) AS ycje, COALESCE(l.sl, 0) * COALESCE(l.pfdj, 0) AS pfje,
  COALESCE(l.sl, 0) * COALESCE(l.dbdj, 0) AS dbje, COALESCE(l.sl, 0) * COALESCE(l.wbdj, 0) AS wbje,
  COALESCE(ROUND(COALESCE(l.jhdj, 0) / NULLIF(1 + COALESCE(l.zzsl, 0) / 100.0, 0), 4), COALESCE(l.jhdj, 0)) AS bhsje,
  COALESCE(l.jhdj, 0) - COALESCE(ROUND(COALESCE(l.jhdj, 0) / NULLIF(1 + COALESCE(l.zzsl, 0) / 100.0, 0), 4), COALESCE(l.jhdj, 0)) AS zzs
FROM JHGL005 l JOIN JHGL004 h ON h.ywdh = l.ywdh AND h.SOFT_ZFDMC = l.SOFT_ZFDMC;

-- Purchase headers for statistics, current and archived, returns negative.
CREATE VIEW VIEW_JHGL001_ALL_JHGL004_TJ AS
SELECT id, ywdh, ywrq, ywsj, gysmc, gysmc_jm, gysmc_wbjm, gysdm, lxr, lxdh, fkfs, fkfs_bs, fplx, sl, zdy, ywy, bz, ysfs, bzfs,
  dhdd, yjdhrq, thyy, fh * zjje AS zjje, fh * yfyf AS yfyf, fh * yhje AS yhje, fh * sfje AS sfje, fh * dsfke AS dsfke,
  fh * hxje AS hxje, js_bs, dh_bs, ywdh_dh, rk_bs, shy, shrq, shbz,
  fh * yfje AS yfje, fh * sqje AS sqje, fh * bhsje AS bhsje, fh * zzs AS zzs,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs
FROM (SELECT h.*, CASE WHEN h.ywdh LIKE '%RT%' ESCAPE '!' THEN -1 ELSE 1 END AS fh FROM VIEW_JHGL001_ALL_JHGL004 h) h;

-- The same, current and archived apart, on the base tables.
CREATE VIEW VIEW_JHGL001_001_TJ AS
SELECT id, ywdh, ywrq, ywsj, gysmc, gysmc_jm, gysmc_wbjm, gysdm, lxr, lxdh, fkfs, fkfs_bs, fplx, sl, zdy, ywy, bz, ysfs, bzfs,
  dhdd, yjdhrq, thyy, fh * zjje AS zjje, fh * yfyf AS yfyf, fh * yhje AS yhje, fh * sfje AS sfje, fh * dsfke AS dsfke,
  fh * hxje AS hxje, js_bs, dh_bs, ywdh_dh, rk_bs, shy, shrq, shbz,
  fh * yfje AS yfje, fh * sqje AS sqje, fh * bhsje AS bhsje, fh * zzs AS zzs,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs
FROM (SELECT h.*, '0' AS ls_bs, CASE WHEN h.ywdh LIKE '%RT%' ESCAPE '!' THEN -1 ELSE 1 END AS fh FROM JHGL001 h) h;

CREATE VIEW VIEW_JHGL004_004_TJ AS
SELECT id, ywdh, ywrq, ywsj, gysmc, gysmc_jm, gysmc_wbjm, gysdm, lxr, lxdh, fkfs, fkfs_bs, fplx, sl, zdy, ywy, bz, ysfs, bzfs,
  dhdd, yjdhrq, thyy, fh * zjje AS zjje, fh * yfyf AS yfyf, fh * yhje AS yhje, fh * sfje AS sfje, fh * dsfke AS dsfke,
  fh * hxje AS hxje, js_bs, dh_bs, ywdh_dh, rk_bs, shy, shrq, shbz,
  fh * yfje AS yfje, fh * sqje AS sqje, fh * bhsje AS bhsje, fh * zzs AS zzs,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs
FROM (SELECT h.*, '1' AS ls_bs, CASE WHEN h.ywdh LIKE '%RT%' ESCAPE '!' THEN -1 ELSE 1 END AS fh FROM JHGL004 h) h;

-- Payables open for settlement: booked receipts, transfers and returns that
-- still carry an amount owed. The settlement tick js_bs is written through it.
CREATE VIEW VIEW_JHGL001 AS
SELECT * FROM VIEW_JHGL001_001_TJ
WHERE (rk_bs = '2' OR rk_bs = '4') AND ywdh NOT LIKE '%DH%' ESCAPE '!' AND ROUND(sqje, 2) <> 0;
{PG: CREATE FUNCTION VIEW_JHGL001_js_bs() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN UPDATE JHGL001 SET js_bs = NEW.js_bs WHERE id = OLD.id; RETURN NEW; END';}
{PG: CREATE TRIGGER VIEW_JHGL001_js_bs INSTEAD OF UPDATE ON VIEW_JHGL001 FOR EACH ROW EXECUTE FUNCTION VIEW_JHGL001_js_bs();}
{SQLITE: CREATE TRIGGER VIEW_JHGL001_js_bs INSTEAD OF UPDATE OF js_bs ON VIEW_JHGL001 BEGIN UPDATE JHGL001 SET js_bs = NEW.js_bs WHERE id = OLD.id; END;}

-- Purchase lines of booked vouchers for statistics, current and archived,
-- returns negative, with the value of the quantity at each price; bhsje and
-- zzs split the unit cost into net and tax by the line's rate.
CREATE VIEW VIEW_JHGL001_2_ALL_JHGL004_5_TJ AS
SELECT id, ywdh, ywdh_dh, glth_id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm,
  ck, ck_bs, hw, kcsx, kcxx, ck_dd, ck_y_th, fh * sl AS sl, sl_yk, sl_kt, sl_yr, sl_bc,
  jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, zzsl, rk_bs, pjbz,
  fh * jhje AS jhje, fh * xsje AS xsje, fh * se AS se, sl_wr,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs, ywrq, gysmc, gysmc_jm, rk_bs_dj,
  fh * COALESCE(sl, 0) * COALESCE(ycdj, 0) AS ycje, fh * COALESCE(sl, 0) * COALESCE(pfdj, 0) AS pfje,
  fh * COALESCE(sl, 0) * COALESCE(dbdj, 0) AS dbje, fh * COALESCE(sl, 0) * COALESCE(wbdj, 0) AS wbje,
  COALESCE(ROUND(COALESCE(jhdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(jhdj, 0)) AS bhsje,
  COALESCE(jhdj, 0) - COALESCE(ROUND(COALESCE(jhdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(jhdj, 0)) AS zzs
FROM (SELECT v.*, CASE WHEN v.ywdh LIKE '%RT%' ESCAPE '!' THEN -1 ELSE 1 END AS fh
      FROM VIEW_JHGL001_2_ALL_JHGL004_5 v WHERE v.rk_bs_dj = '2' OR v.rk_bs_dj = '4') v;

-- The same, current and archived apart, over the line views that join the
-- base tables.
CREATE VIEW VIEW_JHGL001_JOIN_JHGL002_TJ AS
SELECT id, ywdh, ywdh_dh, glth_id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm,
  ck, ck_bs, hw, kcsx, kcxx, ck_dd, ck_y_th, fh * sl AS sl, sl_yk, sl_kt, sl_yr, sl_bc,
  jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, zzsl, rk_bs, pjbz,
  fh * jhje AS jhje, fh * xsje AS xsje, fh * se AS se, sl_wr,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs, ywrq, gysmc, gysmc_jm, rk_bs_dj,
  fh * COALESCE(sl, 0) * COALESCE(ycdj, 0) AS ycje, fh * COALESCE(sl, 0) * COALESCE(pfdj, 0) AS pfje,
  fh * COALESCE(sl, 0) * COALESCE(dbdj, 0) AS dbje, fh * COALESCE(sl, 0) * COALESCE(wbdj, 0) AS wbje,
  COALESCE(ROUND(COALESCE(jhdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(jhdj, 0)) AS bhsje,
  COALESCE(jhdj, 0) - COALESCE(ROUND(COALESCE(jhdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(jhdj, 0)) AS zzs
FROM (SELECT v.*, CASE WHEN v.ywdh LIKE '%RT%' ESCAPE '!' THEN -1 ELSE 1 END AS fh
      FROM VIEW_JHGL001_JOIN_JHGL002 v WHERE v.rk_bs_dj = '2' OR v.rk_bs_dj = '4') v;

CREATE VIEW VIEW_JHGL004_JOIN_JHGL005_TJ AS
SELECT id, ywdh, ywdh_dh, glth_id, pjbm, pjmc, pjmc_jm, pjmc_wbjm, cx, cx_jm, tycx, cd, dw, pjfl, gg, ycbm, hhm,
  ck, ck_bs, hw, kcsx, kcxx, ck_dd, ck_y_th, fh * sl AS sl, sl_yk, sl_kt, sl_yr, sl_bc,
  jhdj, xsdj, ycdj, pfdj, dbdj, wbdj, zzsl, rk_bs, pjbz,
  fh * jhje AS jhje, fh * xsje AS xsje, fh * se AS se, sl_wr,
  SOFT_ZFDMC, sys_Code, sys_Name, ls_bs, ywrq, gysmc, gysmc_jm, rk_bs_dj,
  fh * COALESCE(sl, 0) * COALESCE(ycdj, 0) AS ycje, fh * COALESCE(sl, 0) * COALESCE(pfdj, 0) AS pfje,
  fh * COALESCE(sl, 0) * COALESCE(dbdj, 0) AS dbje, fh * COALESCE(sl, 0) * COALESCE(wbdj, 0) AS wbje,
  COALESCE(ROUND(COALESCE(jhdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(jhdj, 0)) AS bhsje,
  COALESCE(jhdj, 0) - COALESCE(ROUND(COALESCE(jhdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(jhdj, 0)) AS zzs
FROM (SELECT v.*, CASE WHEN v.ywdh LIKE '%RT%' ESCAPE '!' THEN -1 ELSE 1 END AS fh
      FROM VIEW_JHGL004_JOIN_JHGL005 v WHERE v.rk_bs_dj = '2' OR v.rk_bs_dj = '4') v;

-- ------------------------------------------------------------ other views

-- Cash journal: money received or paid at issue on booked vouchers (returns
-- negative), money booked by settlements (signed as the settlement booked
-- it), and expense and income entries under their kind code.
CREATE VIEW VIEW_XSGL_JHGL_ZYGL_TJ AS
SELECT SOFT_ZFDMC, ywrq, ywdh, khmc AS mc, fkfs, dsjke AS je FROM VIEW_XSGL001_TJ
WHERE (rk_bs = '2' OR rk_bs = '4') AND ywdh NOT LIKE '%BJ%' ESCAPE '!' AND dsjke <> 0
UNION ALL
SELECT SOFT_ZFDMC, skrq, ywdh, khmc, jsfs, bcjk FROM XSGL005
UNION ALL
SELECT SOFT_ZFDMC, ywrq, ywdh, gysmc, fkfs, dsfke FROM VIEW_JHGL001_001_TJ
WHERE (rk_bs = '2' OR rk_bs = '4') AND ywdh NOT LIKE '%DH%' ESCAPE '!' AND dsfke <> 0
UNION ALL
SELECT SOFT_ZFDMC, fkrq, ywdh, gysmc, jsfs, bcjk FROM JHGL003
UNION ALL
SELECT SOFT_ZFDMC, rq, bs, fymc, zffs, je FROM ZYGL005;

-- Every business number of every voucher table, current and archived.
CREATE VIEW VIEW_YWDH_ALL AS
SELECT SOFT_ZFDMC, ywdh FROM JHGL001
UNION ALL
SELECT SOFT_ZFDMC, ywdh FROM JHGL004
UNION ALL
SELECT SOFT_ZFDMC, ywdh FROM XSGL001
UNION ALL
SELECT SOFT_ZFDMC, ywdh FROM XSGL006
UNION ALL
SELECT SOFT_ZFDMC, ywdh FROM KCGL004;
