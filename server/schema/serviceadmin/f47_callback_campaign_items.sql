-- The items of a recall campaign are kept like the heads: a deleted item is marked, never
-- removed, so the log and the vehicles it once matched stay explainable.
ALTER TABLE callback_campaign_item ADD COLUMN deleted VARCHAR2(1);
INSERT INTO callback_campaign_item (item_id, campaign_id, from_vin, to_vin, model_id) VALUES
    (14101, 14001, 'WF0AXXGCDA1A00100', 'WF0AXXGCDA1A00499', NULL),
    (14102, 14001, NULL, NULL, 2),
    (14103, 14002, 'U5YPC81ABNL000010', 'U5YPC81ABNL000090', NULL);
