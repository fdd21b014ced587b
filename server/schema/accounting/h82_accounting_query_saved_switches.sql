-- A saved query definition keeps its "Csak nem nullás sorok" switch: loading it sets the
-- screen's switch again ('y' only the summary rows with an amount).
ALTER TABLE rip_report ADD COLUMN nonzero_only VARCHAR2(1);
