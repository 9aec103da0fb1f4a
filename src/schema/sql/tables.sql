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

-- ---------------------------------------------------- purchase vouchers

CREATE TABLE JHGL001 (
  id {ID},
  ywdh TEXT,
  SOFT_ZFDMC TEXT
);
CREATE TABLE JHGL002 (
  id {ID},
  ywdh TEXT,
  SOFT_ZFDMC TEXT
);

-- ------------------------------------------------------- sales vouchers

CREATE TABLE XSGL001 (
  id {ID},
  ywdh TEXT,
  SOFT_ZFDMC TEXT
);
CREATE TABLE XSGL002 (
  id {ID},
  ywdh TEXT,
  SOFT_ZFDMC TEXT
);
