-- A payment item the ledger's booking writes on a partner's account names the ledger line it
-- stands for: one item per line, whatever the document's guid. The items written before
-- take the line of their tray item on their customer's account.
ALTER TABLE customer_account ADD COLUMN kont_id INTEGER;
CREATE INDEX customer_account_ledger_line ON customer_account (kont_id);

UPDATE customer_account SET kont_id = (SELECT min(f.kont_id) FROM fkv_forgalom f
    WHERE f.kont_status = 'K' AND f.ki_javit IS NULL AND f.kit_javit IS NULL AND f.cus_id = customer_account.customer_id
        AND '{' || coalesce(f.t_btorzs_id, f.t_ptorzs_id) || '}' = coalesce(customer_account.bank_document_guid,
            customer_account.cash_document_guid))
WHERE document_type_id IN (3, 4) AND coalesce(bank_document_guid, cash_document_guid) LIKE '{%.%}';
