-- Tables of an AXLE database.
--
-- Every business table carries the tenant code SOFT_ZFDMC and the creator
-- columns sys_Code and sys_Name. Columns computed by the database are
-- GENERATED ... STORED and written over base columns only (PostgreSQL does
-- not let one generated column refer to another); missing inputs count as 0,
-- so a computed amount is never NULL. Flags, codes, names and times are text.

-- ---------------------------------------------------------------- system

-- Account sets (built-in database only).
CREATE TABLE FZ001 (
  id {ID},
  ztm TEXT,
  sjk TEXT,
  ljc TEXT,
  sj TEXT,
  bs TEXT DEFAULT 'N',
  sfsy TEXT DEFAULT 'N'
);

-- Main-window pictures per workstation.
CREATE TABLE FZ002 (
  id {ID},
  name TEXT,
  bs TEXT,
  zt TEXT,
  c_name TEXT,
  c_ip TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Price columns of KCGL001 offered by bulk repricing.
CREATE TABLE FZ003 (
  id {ID},
  jgzd TEXT,
  jgmc TEXT
);

-- Wubi code of each Chinese character.
CREATE TABLE ChinaWbM (
  CH_HZ TEXT,
  CH_WBJM TEXT
);
CREATE INDEX ix_ChinaWbM_hz ON ChinaWbM (CH_HZ);

-- Branches.
CREATE TABLE SJWH001 (
  id {ID},
  zfdjc TEXT
);

-- Company block.
CREATE TABLE SJWH002 (
  id {ID},
  dwmc TEXT,
  ywmc TEXT,
  dwdz TEXT,
  dh TEXT,
  cz TEXT,
  yb TEXT,
  wz TEXT,
  yx TEXT,
  khyh TEXT,
  yhzh TEXT,
  sh TEXT,
  zjxx TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- System parameters: the newest row of the tenant counts.
CREATE TABLE SJWH003 (
  id {ID},
  jqmhsz TEXT,
  rkppbz TEXT,
  rkjgbz TEXT,
  djbhsz TEXT,
  bl_xsdj {NUM},
  bl_ycdj {NUM},
  bl_pfdj {NUM},
  bl_dbdj {NUM},
  bl_wbdj {NUM},
  cbjjs {NUM},
  bmcxsz TEXT,
  mccxsz TEXT,
  ckcxsz TEXT,
  cbjmm TEXT,
  cbjmm_bs TEXT,
  ckbmmcmr TEXT,
  ckcxtjsz TEXT,
  ckslsz TEXT,
  ckjgsz TEXT,
  rkmrjdsz TEXT,
  ckmrjdsz TEXT,
  csh_kc TEXT,
  csh_ysk TEXT,
  csh_yfk TEXT,
  csh_jzrq TEXT,
  rzsz_kg TEXT,
  rzsz_sc TEXT,
  rksfsh TEXT,
  cksfsh TEXT,
  print_dydk TEXT,
  print_zzhs TEXT,
  print_tzhs TEXT,
  print_btdx TEXT,
  print_tz TEXT,
  printpreview TEXT,
  rk_dydj TEXT,
  ck_dydj TEXT,
  dysz TEXT,
  rk_kcsxsz TEXT,
  ck_jjxsz TEXT,
  kcjc TEXT,
  kcjc_scy TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Users. The enterprise qymc is always the row's tenant; the built-in
-- administrator flag is set only when a shop is made.
CREATE TABLE SJWH004 (
  id {ID},
  qymc TEXT GENERATED ALWAYS AS (SOFT_ZFDMC) STORED,
  zfdbs TEXT,
  yhdm TEXT,
  yhmc TEXT,
  yhmm TEXT,
  bz TEXT,
  cxfw TEXT,
  cldj TEXT,
  ckls TEXT,
  zhty TEXT DEFAULT 'N',
  nzgly TEXT DEFAULT 'N',
  yhqx TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- System log.
CREATE TABLE SJWH005 (
  id {ID},
  sj TEXT,
  yh TEXT,
  jssm TEXT,
  ms TEXT,
  cz TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- ----------------------------------------------------------- master data

-- Part catalogue.
CREATE TABLE JCDA001 (
  id {ID},
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  tycx TEXT,
  cd TEXT,
  dw TEXT,
  pjfl TEXT,
  ycbm TEXT,
  hhm TEXT,
  ckjj {NUM} DEFAULT 0,
  cksj {NUM} DEFAULT 0,
  zdsj {NUM} DEFAULT 0,
  zgjj {NUM} DEFAULT 0,
  bz TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
CREATE INDEX ix_JCDA001_pjbm ON JCDA001 (SOFT_ZFDMC, pjbm);
CREATE INDEX ix_JCDA001_pjmc ON JCDA001 (SOFT_ZFDMC, pjmc);

-- Customers.
CREATE TABLE KHGL001 (
  id {ID},
  bm TEXT,
  mc TEXT,
  mc_jm TEXT,
  mc_wbjm TEXT,
  lb TEXT,
  qy TEXT,
  xm TEXT,
  yb TEXT,
  dz TEXT,
  dh TEXT,
  cz TEXT,
  yx TEXT,
  wz TEXT,
  yh TEXT,
  zh TEXT,
  sh TEXT,
  xyed {NUM} DEFAULT 0,
  yck {NUM} DEFAULT 0,
  bz TEXT,
  xyed_bs TEXT,
  tzwl_bs TEXT,
  khgys_bs TEXT DEFAULT '0',
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
CREATE INDEX ix_KHGL001_mc ON KHGL001 (SOFT_ZFDMC, mc);

-- Suppliers: the customer columns without credit limit and prepaid money.
CREATE TABLE KHGL002 (
  id {ID},
  bm TEXT,
  mc TEXT,
  mc_jm TEXT,
  mc_wbjm TEXT,
  lb TEXT,
  qy TEXT,
  xm TEXT,
  yb TEXT,
  dz TEXT,
  dh TEXT,
  cz TEXT,
  yx TEXT,
  wz TEXT,
  yh TEXT,
  zh TEXT,
  sh TEXT,
  bz TEXT,
  tzwl_bs TEXT,
  khgys_bs TEXT DEFAULT '0',
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
CREATE INDEX ix_KHGL002_mc ON KHGL002 (SOFT_ZFDMC, mc);


-- Dictionary lists. Items the dictionary window adds read "0" as store kind
-- and code.
CREATE TABLE JCDA002 (
  id {ID},
  lx TEXT,
  mc TEXT,
  bs TEXT DEFAULT '0',
  mc_mr TEXT,
  ck_bs TEXT DEFAULT '0',
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
CREATE INDEX ix_JCDA002_lx ON JCDA002 (SOFT_ZFDMC, lx);

-- Standard part names.
CREATE TABLE JCDA003 (
  id {ID},
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Employees; the wage payable is the sum of the wage parts less deductions.
CREATE TABLE JCDA004 (
  id {ID},
  ygxm TEXT,
  ygxm_jm TEXT,
  ygbh TEXT,
  bm TEXT,
  yglb TEXT,
  csrq TEXT,
  xb TEXT,
  xl TEXT,
  sfzh TEXT,
  sjhm TEXT,
  rzsj TEXT,
  lzsj TEXT,
  zw TEXT,
  ygxz TEXT,
  gwzt TEXT,
  gzdh TEXT,
  jtdh TEXT,
  jbgz {NUM} DEFAULT 0,
  jj {NUM} DEFAULT 0,
  jbf {NUM} DEFAULT 0,
  qtfy {NUM} DEFAULT 0,
  kcfy {NUM} DEFAULT 0,
  gzzh TEXT,
  dzyx TEXT,
  yb TEXT,
  jg TEXT,
  zz TEXT,
  bz TEXT,
  ywy_bs TEXT,
  yfje {NUM} GENERATED ALWAYS AS (COALESCE(jbgz, 0) + COALESCE(jj, 0) + COALESCE(jbf, 0) + COALESCE(qtfy, 0) - COALESCE(kcfy, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
CREATE INDEX ix_JCDA004_ygxm ON JCDA004 (SOFT_ZFDMC, ygxm);

-- Opening receivables: outstanding once the discount and the amount received
-- cover the amount.
CREATE TABLE JCDA005 (
  id {ID},
  khbm TEXT,
  khmc TEXT,
  khmc_jm TEXT,
  khmc_wbjm TEXT,
  yszk {NUM} DEFAULT 0,
  fsrq {DATE},
  ywy TEXT,
  bz TEXT,
  yhje {NUM} DEFAULT 0,
  ssje {NUM} DEFAULT 0,
  jkrq {DATE},
  skr TEXT,
  sqje {NUM} GENERATED ALWAYS AS (COALESCE(yszk, 0) - COALESCE(yhje, 0) - COALESCE(ssje, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Opening payables, twin of JCDA005.
CREATE TABLE JCDA006 (
  id {ID},
  gysbm TEXT,
  gysmc TEXT,
  gysmc_jm TEXT,
  gysmc_wbjm TEXT,
  yfzk {NUM} DEFAULT 0,
  fsrq {DATE},
  ywy TEXT,
  bz TEXT,
  yhje {NUM} DEFAULT 0,
  sfje {NUM} DEFAULT 0,
  fkrq {DATE},
  fkr TEXT,
  sqje {NUM} GENERATED ALWAYS AS (COALESCE(yfzk, 0) - COALESCE(yhje, 0) - COALESCE(sfje, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- ----------------------------------------------------------------- stock

-- Stock: one row per part, store, bin and cost. The value columns are the
-- quantity times each price.
CREATE TABLE KCGL001 (
  id {ID},
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  tycx TEXT,
  cd TEXT,
  dw TEXT,
  pjfl TEXT,
  gg TEXT,
  ycbm TEXT,
  hhm TEXT,
  ck TEXT,
  ck_bs TEXT DEFAULT '0',
  hw TEXT,
  kcsx TEXT,
  kcxx TEXT,
  sl {NUM} DEFAULT 0,
  qcsl {NUM} DEFAULT 0,
  qckc_bs TEXT DEFAULT '0',
  jjkc_bs TEXT DEFAULT '0',
  glkc_id INTEGER,
  jhdj {NUM} DEFAULT 0,
  xsdj {NUM} DEFAULT 0,
  ycdj {NUM} DEFAULT 0,
  pfdj {NUM} DEFAULT 0,
  dbdj {NUM} DEFAULT 0,
  wbdj {NUM} DEFAULT 0,
  bz TEXT,
  jhje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(jhdj, 0)) STORED,
  xsje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(xsdj, 0)) STORED,
  ycje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(ycdj, 0)) STORED,
  pfje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(pfdj, 0)) STORED,
  dbje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(dbdj, 0)) STORED,
  wbje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(wbdj, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
CREATE INDEX ix_KCGL001_pjbm ON KCGL001 (SOFT_ZFDMC, pjbm);
CREATE INDEX ix_KCGL001_pjmc ON KCGL001 (SOFT_ZFDMC, pjmc);

-- Loss records ("BS"): value of the quantity written off.
CREATE TABLE KCGL002 (
  id {ID},
  ywdh TEXT,
  glkc_id INTEGER,
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  cd TEXT,
  ck TEXT,
  dw TEXT,
  jhdj {NUM} DEFAULT 0,
  bssl {NUM} DEFAULT 0,
  bsrq {DATE},
  pzr TEXT,
  czy TEXT,
  bz TEXT,
  jhje {NUM} GENERATED ALWAYS AS (COALESCE(bssl, 0) * COALESCE(jhdj, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Store-transfer records ("TC"): value of the quantity moved.
CREATE TABLE KCGL003 (
  id {ID},
  ywdh TEXT,
  glkc_id INTEGER,
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  cd TEXT,
  dw TEXT,
  ck TEXT,
  trck TEXT,
  sl {NUM} DEFAULT 0,
  jhdj {NUM} DEFAULT 0,
  trsl {NUM} DEFAULT 0,
  bsrq {DATE},
  pzr TEXT,
  czy TEXT,
  bz TEXT,
  jhje {NUM} GENERATED ALWAYS AS (COALESCE(trsl, 0) * COALESCE(jhdj, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Stocktake headers.
CREATE TABLE KCGL004 (
  id {ID},
  ywdh TEXT,
  ywrq {DATE},
  ywsj TEXT,
  zmzje {NUM} DEFAULT 0,
  zdy TEXT,
  pdy TEXT,
  zy TEXT,
  shy TEXT,
  shrq {DATE},
  shbz TEXT,
  gxkc TEXT,
  rk_bs TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
-- A business number is handed out once per tenant: the reserving insert of a
-- second workstation fails.
CREATE UNIQUE INDEX ix_KCGL004_ywdh ON KCGL004 (SOFT_ZFDMC, ywdh);

-- Stocktake lines. A line without a count shows no difference.
CREATE TABLE KCGL005 (
  id {ID},
  glkc_id INTEGER,
  ywdh TEXT,
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  cd TEXT,
  ck TEXT,
  hw TEXT,
  dw TEXT,
  sl {NUM} DEFAULT 0,
  jhdj {NUM} DEFAULT 0,
  sl_pd_s {NUM},
  sl_pd {NUM},
  bz TEXT,
  sl_yk {NUM} GENERATED ALWAYS AS (COALESCE(sl_pd, sl, 0) - COALESCE(sl, 0)) STORED,
  ykje {NUM} GENERATED ALWAYS AS ((COALESCE(sl_pd, sl, 0) - COALESCE(sl, 0)) * COALESCE(jhdj, 0)) STORED,
  jhje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(jhdj, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
CREATE INDEX ix_KCGL005_ywdh ON KCGL005 (SOFT_ZFDMC, ywdh);

-- Month-end stock balance: the stock rows as they stood at the close.
CREATE TABLE KCJC001 (
  id {ID},
  glkc_id INTEGER,
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  tycx TEXT,
  cd TEXT,
  dw TEXT,
  pjfl TEXT,
  gg TEXT,
  ycbm TEXT,
  hhm TEXT,
  ck TEXT,
  hw TEXT,
  kcsx TEXT,
  kcxx TEXT,
  sl {NUM} DEFAULT 0,
  qcsl {NUM} DEFAULT 0,
  jhdj {NUM} DEFAULT 0,
  xsdj {NUM} DEFAULT 0,
  ycdj {NUM} DEFAULT 0,
  pfdj {NUM} DEFAULT 0,
  dbdj {NUM} DEFAULT 0,
  wbdj {NUM} DEFAULT 0,
  bz TEXT,
  nf TEXT,
  yf TEXT,
  jcrq {DATE},
  jhje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(jhdj, 0)) STORED,
  xsje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(xsdj, 0)) STORED,
  ycje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(ycdj, 0)) STORED,
  pfje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(pfdj, 0)) STORED,
  dbje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(dbdj, 0)) STORED,
  wbje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(wbdj, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
-- The index of the balance list's order is made with the search indexes
-- (ix_KCJC001_order, schema/SearchIndexes.cpp), so older databases get it too.

-- ---------------------------------------------------- purchase vouchers
--
-- The archives JHGL004/JHGL005 are made from the definitions of JHGL001 and
-- JHGL002 by the template maker, so each stays one CREATE TABLE statement.
-- Amounts split into net and tax by the rate in percent (sl on headers, zzsl
-- on lines), the net part rounded to four places; a rate of -100 counts as
-- no tax.

-- Purchase headers. Payable is the total plus freight, as the issue shows
-- it; what is still owed is payable less paid and less the amount written
-- off at issue.
CREATE TABLE JHGL001 (
  id {ID},
  ywdh TEXT,
  ywrq {DATE},
  ywsj TEXT,
  gysmc TEXT,
  gysmc_jm TEXT,
  gysmc_wbjm TEXT,
  gysdm TEXT,
  lxr TEXT,
  lxdh TEXT,
  fkfs TEXT,
  fkfs_bs TEXT,
  fplx TEXT,
  sl {NUM} DEFAULT 0,
  zdy TEXT,
  ywy TEXT,
  bz TEXT,
  ysfs TEXT,
  bzfs TEXT,
  dhdd TEXT,
  yjdhrq {DATE},
  thyy TEXT,
  zjje {NUM} DEFAULT 0,
  yfyf {NUM} DEFAULT 0,
  yhje {NUM} DEFAULT 0,
  sfje {NUM} DEFAULT 0,
  dsfke {NUM} DEFAULT 0,
  hxje {NUM} DEFAULT 0,
  js_bs TEXT DEFAULT '0',
  dh_bs TEXT DEFAULT '0',
  ywdh_dh TEXT,
  rk_bs TEXT,
  shy TEXT,
  shrq {DATE},
  shbz TEXT,
  yfje {NUM} GENERATED ALWAYS AS (COALESCE(zjje, 0) + COALESCE(yfyf, 0)) STORED,
  sqje {NUM} GENERATED ALWAYS AS (COALESCE(zjje, 0) + COALESCE(yfyf, 0) - COALESCE(sfje, 0) - COALESCE(hxje, 0)) STORED,
  bhsje {NUM} GENERATED ALWAYS AS (COALESCE(ROUND((COALESCE(zjje, 0) + COALESCE(yfyf, 0)) / NULLIF(1 + COALESCE(sl, 0) / 100.0, 0), 4), COALESCE(zjje, 0) + COALESCE(yfyf, 0))) STORED,
  zzs {NUM} GENERATED ALWAYS AS (COALESCE(zjje, 0) + COALESCE(yfyf, 0) - COALESCE(ROUND((COALESCE(zjje, 0) + COALESCE(yfyf, 0)) / NULLIF(1 + COALESCE(sl, 0) / 100.0, 0), 4), COALESCE(zjje, 0) + COALESCE(yfyf, 0))) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
-- A business number is handed out once per tenant: the reserving insert of a
-- second workstation fails.
CREATE UNIQUE INDEX ix_JHGL001_ywdh ON JHGL001 (SOFT_ZFDMC, ywdh);

-- Purchase lines.
CREATE TABLE JHGL002 (
  id {ID},
  ywdh TEXT,
  ywdh_dh TEXT,
  glth_id INTEGER,
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  tycx TEXT,
  cd TEXT,
  dw TEXT,
  pjfl TEXT,
  gg TEXT,
  ycbm TEXT,
  hhm TEXT,
  ck TEXT,
  ck_bs TEXT,
  hw TEXT,
  kcsx TEXT,
  kcxx TEXT,
  ck_dd TEXT,
  ck_y_th TEXT,
  sl {NUM} DEFAULT 0,
  sl_yk {NUM},
  sl_kt {NUM},
  sl_yr {NUM} DEFAULT 0,
  sl_bc {NUM} DEFAULT 0,
  jhdj {NUM} DEFAULT 0,
  xsdj {NUM} DEFAULT 0,
  ycdj {NUM} DEFAULT 0,
  pfdj {NUM} DEFAULT 0,
  dbdj {NUM} DEFAULT 0,
  wbdj {NUM} DEFAULT 0,
  zzsl {NUM} DEFAULT 0,
  rk_bs TEXT DEFAULT '0',
  pjbz TEXT,
  jhje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(jhdj, 0)) STORED,
  xsje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(xsdj, 0)) STORED,
  se {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(jhdj, 0) - COALESCE(ROUND(COALESCE(sl, 0) * COALESCE(jhdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(sl, 0) * COALESCE(jhdj, 0))) STORED,
  sl_wr {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) - COALESCE(sl_yr, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
CREATE INDEX ix_JHGL002_ywdh ON JHGL002 (SOFT_ZFDMC, ywdh);

-- Payables settlement history.
CREATE TABLE JHGL003 (
  id {ID},
  ywdh TEXT,
  gysmc TEXT,
  gysmc_jm TEXT,
  gysmc_wbjm TEXT,
  yfje {NUM} DEFAULT 0,
  yhje {NUM} DEFAULT 0,
  bcjk {NUM} DEFAULT 0,
  jsfs TEXT,
  fkr TEXT,
  fkrq {DATE},
  fkbz TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- ------------------------------------------------------- sales vouchers
--
-- The archives XSGL006/XSGL007 are made from XSGL001/XSGL002 like the
-- purchase archives.

-- Sales headers. Due is total less discount plus freight; still owed is due
-- less received and less the amount written off at issue.
CREATE TABLE XSGL001 (
  id {ID},
  ywdh TEXT,
  ywrq {DATE},
  ywsj TEXT,
  khmc TEXT,
  khmc_jm TEXT,
  khmc_wbjm TEXT,
  khdm TEXT,
  lxr TEXT,
  lxdh TEXT,
  fkfs TEXT,
  fkfs_bs TEXT,
  fplx TEXT,
  sl {NUM} DEFAULT 0,
  zdy TEXT,
  ywy TEXT,
  bz TEXT,
  ysfs TEXT,
  bzfs TEXT,
  thyy TEXT,
  zjje {NUM} DEFAULT 0,
  yfyf {NUM} DEFAULT 0,
  yhje {NUM} DEFAULT 0,
  yisje {NUM} DEFAULT 0,
  dsjke {NUM} DEFAULT 0,
  hxje {NUM} DEFAULT 0,
  jhje {NUM} DEFAULT 0,
  hkrq {DATE},
  hkbs TEXT DEFAULT '0',
  js_bs TEXT DEFAULT '0',
  bj_bs TEXT DEFAULT '0',
  ywdh_bj TEXT,
  zjje_dd {NUM} DEFAULT 0,
  rk_bs TEXT,
  shy TEXT,
  shrq {DATE},
  shbz TEXT,
  ysje {NUM} GENERATED ALWAYS AS (COALESCE(zjje, 0) - COALESCE(yhje, 0) + COALESCE(yfyf, 0)) STORED,
  ysje_dd {NUM} GENERATED ALWAYS AS (COALESCE(zjje_dd, 0) - COALESCE(yhje, 0) + COALESCE(yfyf, 0)) STORED,
  sqje {NUM} GENERATED ALWAYS AS (COALESCE(zjje, 0) - COALESCE(yhje, 0) + COALESCE(yfyf, 0) - COALESCE(yisje, 0) - COALESCE(hxje, 0)) STORED,
  bhsje {NUM} GENERATED ALWAYS AS (COALESCE(ROUND((COALESCE(zjje, 0) - COALESCE(yhje, 0) + COALESCE(yfyf, 0)) / NULLIF(1 + COALESCE(sl, 0) / 100.0, 0), 4), COALESCE(zjje, 0) - COALESCE(yhje, 0) + COALESCE(yfyf, 0))) STORED,
  zzs {NUM} GENERATED ALWAYS AS (COALESCE(zjje, 0) - COALESCE(yhje, 0) + COALESCE(yfyf, 0) - COALESCE(ROUND((COALESCE(zjje, 0) - COALESCE(yhje, 0) + COALESCE(yfyf, 0)) / NULLIF(1 + COALESCE(sl, 0) / 100.0, 0), 4), COALESCE(zjje, 0) - COALESCE(yhje, 0) + COALESCE(yfyf, 0))) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
-- A business number is handed out once per tenant: the reserving insert of a
-- second workstation fails.
CREATE UNIQUE INDEX ix_XSGL001_ywdh ON XSGL001 (SOFT_ZFDMC, ywdh);

-- Sales lines. sl_x is what posting still has to take from stock: the
-- quantity less what an earlier posting already took.
CREATE TABLE XSGL002 (
  id {ID},
  ywdh TEXT,
  ywdh_bj TEXT,
  glkc_id INTEGER,
  glth_id INTEGER,
  ck_dd TEXT,
  ck_bs TEXT,
  ck_y_th TEXT,
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  cd TEXT,
  dw TEXT,
  ck TEXT,
  hw TEXT,
  ycbm TEXT,
  hhm TEXT,
  pjfl TEXT,
  gg TEXT,
  sl {NUM} DEFAULT 0,
  sl_yk {NUM},
  sl_kt {NUM},
  sl_1 {NUM} DEFAULT 0,
  sl_yr {NUM} DEFAULT 0,
  sl_bc {NUM} DEFAULT 0,
  jhdj {NUM} DEFAULT 0,
  xsdj {NUM} DEFAULT 0,
  zzsl {NUM} DEFAULT 0,
  pjbm_dd TEXT,
  pjmc_dd TEXT,
  pjmc_jm_dd TEXT,
  cx_dd TEXT,
  cx_jm_dd TEXT,
  cd_dd TEXT,
  sl_dd {NUM},
  xsdj_dd {NUM},
  pjbz TEXT,
  gysmc_jj TEXT,
  gysmc_jj_jm TEXT,
  check_bs TEXT,
  rk_bs TEXT DEFAULT '0',
  jhje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(jhdj, 0)) STORED,
  xsje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(xsdj, 0)) STORED,
  se {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(xsdj, 0) - COALESCE(ROUND(COALESCE(sl, 0) * COALESCE(xsdj, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(sl, 0) * COALESCE(xsdj, 0))) STORED,
  xsje_dd {NUM} GENERATED ALWAYS AS (COALESCE(sl_dd, 0) * COALESCE(xsdj_dd, 0)) STORED,
  se_dd {NUM} GENERATED ALWAYS AS (COALESCE(sl_dd, 0) * COALESCE(xsdj_dd, 0) - COALESCE(ROUND(COALESCE(sl_dd, 0) * COALESCE(xsdj_dd, 0) / NULLIF(1 + COALESCE(zzsl, 0) / 100.0, 0), 4), COALESCE(sl_dd, 0) * COALESCE(xsdj_dd, 0))) STORED,
  sl_wr {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) - COALESCE(sl_yr, 0)) STORED,
  sl_x {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) - COALESCE(sl_1, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
CREATE INDEX ix_XSGL002_ywdh ON XSGL002 (SOFT_ZFDMC, ywdh);

-- Urgent parts fetched for a sale: the fetched amount and the sold amount.
CREATE TABLE XSGL003 (
  id {ID},
  ywdh TEXT,
  nhrq {DATE},
  nhsj TEXT,
  nhr TEXT,
  fkfs TEXT,
  bz TEXT,
  gysmc TEXT,
  gysmc_jm TEXT,
  gysmc_wbjm TEXT,
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  cd TEXT,
  dw TEXT,
  sl_nh {NUM} DEFAULT 0,
  jhdj {NUM} DEFAULT 0,
  sl {NUM} DEFAULT 0,
  xsdj {NUM} DEFAULT 0,
  rk_bs TEXT DEFAULT '0',
  jhje {NUM} GENERATED ALWAYS AS (COALESCE(sl_nh, 0) * COALESCE(jhdj, 0)) STORED,
  xsje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(xsdj, 0)) STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Parts borrowed from and lent to other shops. The branch tag is the own
-- tenant code wrapped in "@", as the branch filters compare it.
CREATE TABLE XSGL004 (
  id {ID},
  glid_kc INTEGER,
  glid_zfd_kc INTEGER,
  jrc_bs TEXT,
  pjbm TEXT,
  pjmc TEXT,
  pjmc_jm TEXT,
  pjmc_wbjm TEXT,
  cx TEXT,
  cx_jm TEXT,
  cd TEXT,
  dw TEXT,
  ck TEXT,
  sl {NUM} DEFAULT 0,
  jhdj {NUM} DEFAULT 0,
  jrcdj {NUM} DEFAULT 0,
  rq {DATE},
  czy TEXT,
  SOFT_ZFDMC_RC TEXT,
  jrcje {NUM} GENERATED ALWAYS AS (COALESCE(sl, 0) * COALESCE(jrcdj, 0)) STORED,
  SOFT_ZFDMC_BS TEXT GENERATED ALWAYS AS ('@' || COALESCE(SOFT_ZFDMC, '') || '@') STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Receivables settlement history.
CREATE TABLE XSGL005 (
  id {ID},
  ywdh TEXT,
  khmc TEXT,
  khmc_jm TEXT,
  khmc_wbjm TEXT,
  ysje {NUM} DEFAULT 0,
  yhje {NUM} DEFAULT 0,
  bcjk {NUM} DEFAULT 0,
  jsfs TEXT,
  skr TEXT,
  skrq {DATE},
  jkbz TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- --------------------------------------------------------------- finance

-- Wage payments; a row of the pay-all batch carries no paid amount yet.
CREATE TABLE ZYGL002 (
  id {ID},
  zfrq {DATE},
  zfsj TEXT,
  nf INTEGER,
  yf INTEGER,
  zffs TEXT,
  jbr TEXT,
  ygxm TEXT,
  yfje {NUM} DEFAULT 0,
  sfje {NUM} DEFAULT 0,
  bz TEXT,
  sqje {NUM} GENERATED ALWAYS AS (COALESCE(yfje, 0) - COALESCE(sfje, 0)) STORED,
  SOFT_ZFDMC_BS TEXT GENERATED ALWAYS AS ('@' || COALESCE(SOFT_ZFDMC, '') || '@') STORED,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Fixed assets.
CREATE TABLE ZYGL003 (
  id {ID},
  rzrq {DATE},
  zcbh TEXT,
  zcmc TEXT,
  ggxh TEXT,
  gjje {NUM} DEFAULT 0,
  ssbm TEXT,
  dqzk TEXT,
  cfwz TEXT,
  bz TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Disposed fixed assets.
CREATE TABLE ZYGL004 (
  id {ID},
  zcbh TEXT,
  zcmc TEXT,
  ggxh TEXT,
  jsrq {DATE},
  jsfs TEXT,
  sdje {NUM} DEFAULT 0,
  bz TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);

-- Expenses ("ZC") and other income ("SR").
CREATE TABLE ZYGL005 (
  id {ID},
  bs TEXT,
  fymc TEXT,
  je {NUM} DEFAULT 0,
  zffs TEXT,
  jbr TEXT,
  rq {DATE},
  bz TEXT,
  SOFT_ZFDMC TEXT,
  sys_Code TEXT,
  sys_Name TEXT
);
