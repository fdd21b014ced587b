-- The sender code some banks want at the head of a transfer-order file.
ALTER TABLE bank_rogz ADD COLUMN cib_technical_sign VARCHAR2(20);
