-- The financing company's answers on a deal: the vehicle invoice skips the credit limit
-- while the latest status of a deal is not 1 (accepted).
CREATE TABLE IF NOT EXISTS financing_corp_communication (
    id            INTEGER PRIMARY KEY,
    basic_data_id VARCHAR2(40) NOT NULL,
    status_id     INTEGER NOT NULL,
    record_date   DATE
);
CREATE INDEX IF NOT EXISTS financing_corp_communication_deal ON financing_corp_communication (basic_data_id);
