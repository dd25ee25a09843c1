#include "monetization/IapItemRow.h"

void IapItemRow::OnBuyClick() {}
