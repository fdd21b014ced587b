-- Writing an invoice asks whether it stands on its partner's account already, by the
-- invoice: an index, not a read of every account item.
CREATE INDEX IF NOT EXISTS customer_account_invoice ON customer_account (inv_id) WHERE inv_id IS NOT NULL;
