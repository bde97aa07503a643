/*
 * Builds the buy page: a type box, a region box, a product table and a buy button, all at fixed
 * positions. Choices flow one way: types load after sign-in, a chosen type loads its regions, a
 * chosen region loads its products, and the buy button opens a PurchaseWindow for the selected
 * row's hidden identifier. Each load runs its request through runThenCallback and shows the result
 * in the callback. The counter m_loads, raised by beginLoad and lowered by endLoad, keeps both
 * boxes disabled and makes the choice and buy handlers return while any load is under way.
 */
#include "orders/CataloguePage.h"

#include "orders/CatalogueRequests.h"
#include "orders/ChoiceBox.h"
#include "orders/MainProgress.h"
#include "orders/OrderFlow.h"
#include "orders/OrdersStyle.h"
#include "orders/PurchaseWindow.h"
#include "ui/BusyIndicator.h"
#include "ui/GuiThread.h"
#include "ui/MessageBox.h"
#include "ui/PlainText.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace cloud {
namespace {

const QString kComingSoon = QStringLiteral("即将上架");
const QString kChooseProduct = QStringLiteral("请选择购买的产品");
const QString kChooseRegion = QStringLiteral("请选择地区");
const QString kBuyCaption = QStringLiteral("购买");
const QString kNotice =
    QStringLiteral("提示：挂机宝、云电脑均为共享IP，禁止用于公网业务、以及其他违规业务");

struct Column
{
    const char16_t *title;
    int width;
};

// The product list's nine columns; the identifier column has no width.
constexpr Column kColumns[ProductRecord::kColumns] = {
    {u"产品型号", 150}, {u"CPU", 70}, {u"内存", 84}, {u"硬盘", 76}, {u"带宽", 76},
    {u"价格", 100},     {u"ID", 0},   {u"货源", 80}, {u"类型", 80}};

QLabel *caption(const QString &name, const QString &text, const QRect &geometry, QWidget *parent)
{
    QLabel *label = PlainText::label(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    setOrdersRole(label, "caption");
    return label;
}

// Keeps the order of the texts.
QStringList toStrings(const std::vector<std::string> &texts)
{
    QStringList out;
    for (const std::string &text : texts)
        out << QString::fromStdString(text);
    return out;
}

} // namespace

CataloguePage::CataloguePage(OrdersContext context, QWidget *parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("购买产品页"));
    // The size is fixed because every child below is placed with absolute geometry measured from
    // pageWidth and pageHeight.
    resize(pageWidth, pageHeight);
    setStyleSheet(ordersStyleSheet());
    createChoices();
    createProductList();
    createFooter();
}

CataloguePage::~CataloguePage() = default;

// The main window's logo overlaps the top of its tab box, so the page begins below it.
void CataloguePage::createChoices()
{
    caption(QStringLiteral("标签EX12"), QStringLiteral("产品类型："), QRect(0, 56, 76, 34), this);
    m_types = new ChoiceBox(QStringLiteral("类型选择框"), this);
    m_types->setGeometry(78, 56, 210, 34);
    caption(QStringLiteral("标签EX13"), QStringLiteral("地区线路："), QRect(316, 56, 76, 34), this);
    m_regions = new ChoiceBox(QStringLiteral("地区选择框"), this);
    m_regions->setGeometry(394, 56, 210, 34);
    // QComboBox emits activated only on a user's choice, so filling or retexting a box from a
    // load's result does not start another load through this signal.
    connect(m_types, &QComboBox::activated, this, &CataloguePage::onTypeChosen);
    connect(m_regions, &QComboBox::activated, this, &CataloguePage::onRegionChosen);
}

void CataloguePage::createProductList()
{
    m_products = new QTableWidget(0, ProductRecord::kColumns, this);
    m_products->setObjectName(QStringLiteral("超级列表框EX3"));
    m_products->setStyleSheet(productListStyleSheet());
    m_products->setGeometry(0, 104, pageWidth, 268);
    QStringList titles;
    for (const Column &column : kColumns)
        titles << QString::fromUtf16(column.title);
    m_products->setHorizontalHeaderLabels(titles);
    // The ID column's zero width does not matter, since it is hidden next; the last column, the
    // type, stretches to the table's edge.
    for (int i = 0; i < ProductRecord::kColumns; ++i)
        m_products->setColumnWidth(i, kColumns[i].width);
    // The identifier column only carries the product's id for the purchase.
    m_products->setColumnHidden(ProductRecord::kIdColumn, true);
    m_products->horizontalHeader()->setStretchLastSection(true);
    m_products->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_products->horizontalHeader()->setHighlightSections(false);
    m_products->verticalHeader()->hide();
    m_products->verticalHeader()->setDefaultSectionSize(34);
    // Whole rows, one at a time, so selectedRow reads a single row and the identifier cell of that
    // row.
    m_products->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_products->setSelectionMode(QAbstractItemView::SingleSelection);
    m_products->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_products->setShowGrid(false);
    m_products->setFocusPolicy(Qt::NoFocus);
    m_products->setWordWrap(false);
}

void CataloguePage::createFooter()
{
    m_notice = caption(QStringLiteral("标签EX14"), kNotice, QRect(0, 384, 560, 34), this);
    setOrdersRole(m_notice, "notice");
    m_buy = new QPushButton(kBuyCaption, this);
    m_buy->setObjectName(QStringLiteral("购买按钮"));
    // Its bottom edge is the page's: the tab box clips whatever reaches below.
    m_buy->setGeometry(pageWidth - 140, pageHeight - 38, 140, 38);
    m_buy->setCursor(Qt::PointingHandCursor);
    m_busy = BusyIndicator::overButton(QStringLiteral("图片框登录进度1"), QStringLiteral("时钟2"),
                                       MainProgress::phase(), m_buy);
    connect(m_buy, &QPushButton::clicked, this, &CataloguePage::onBuyClicked);
}

int CataloguePage::selectedRow() const
{
    const QModelIndexList rows = m_products->selectionModel()->selectedRows();
    // With single selection there is at most one row; -1 also follows showProducts, which clears
    // the selection.
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString CataloguePage::selectedProductId() const
{
    const int row = selectedRow();
    const QTableWidgetItem *item =
        row < 0 ? nullptr : m_products->item(row, ProductRecord::kIdColumn);
    // A row without an item in the identifier column yields an empty string.
    return item ? item->text() : QString();
}

void CataloguePage::setBuyCaption(const QString &caption)
{
    m_buy->setText(caption);
    emit buyCaptionChanged(caption);
}

void CataloguePage::beginLoad()
{
    // Loads can overlap, for example the types after a sign-in while a region load runs. The count
    // tracks this, and the boxes unlock only when it returns to zero.
    ++m_loads;
    m_types->setEnabled(false);
    m_regions->setEnabled(false);
}

void CataloguePage::endLoad()
{
    if (--m_loads == 0) {
        m_types->setEnabled(true);
        m_regions->setEnabled(true);
    }
    // Emitted after every load, even while others still run, so listeners see each result, not
    // just the last.
    emit loadFinished();
}

bool CataloguePage::needsTypes() const
{
    return m_types->count() == 0;
}

void CataloguePage::loadProductTypes()
{
    loadProductTypesAfter({});
}

void CataloguePage::loadProductTypesAfter(std::function<void()> first)
{
    beginLoad();
    // `first` is moved into the worker lambda and runs there before the type request, so the page
    // waits for both together.
    runThenCallback<std::optional<std::vector<std::string>>>(
        this,
        [first = std::move(first)] {
            if (first)
                first();
            return CatalogueRequests::productTypes();
        },
        [this](const std::optional<std::vector<std::string>> &names) {
            showTypes(names);
            endLoad();
        });
}

void CataloguePage::onTypeChosen()
{
    // Returns without loading while any load runs, matching the disabled boxes.
    if (isLoading())
        return;
    beginLoad();
    // The name is read here on the GUI thread and copied into the worker lambda, which must not
    // touch the widgets.
    const std::string typeName = m_types->text().toStdString();
    runThenCallback<std::optional<std::vector<std::string>>>(
        this, [typeName] { return CatalogueRequests::regions(typeName); },
        [this](const std::optional<std::vector<std::string>> &names) {
            showRegions(names);
            endLoad();
        });
}

void CataloguePage::onRegionChosen()
{
    if (isLoading())
        return;
    beginLoad();
    const std::string regionName = m_regions->text().toStdString();
    // Both names are taken now, so the products match the type and region shown when the choice
    // was made.
    const std::string typeName = m_types->text().toStdString();
    runThenCallback<std::vector<ProductRecord>>(
        this, [regionName, typeName] { return CatalogueRequests::products(regionName, typeName); },
        [this](const std::vector<ProductRecord> &records) {
            showProducts(records);
            endLoad();
        });
}

// No reply leaves the list as it is; a reply without types empties it but keeps its text.
void CataloguePage::showTypes(const std::optional<std::vector<std::string>> &names)
{
    if (!names)
        return;
    m_types->setItems(toStrings(*names));
    if (!names->empty())
        m_types->setText(QString::fromStdString(names->front()));
}

// No reply keeps the items; either way without regions the box says "即将上架".
void CataloguePage::showRegions(const std::optional<std::vector<std::string>> &names)
{
    if (names)
        m_regions->setItems(toStrings(*names));
    if (!names || names->empty()) {
        m_regions->setText(kComingSoon);
        return;
    }
    // The first region is shown as chosen, but its products load only when the user picks a
    // region.
    m_regions->setText(QString::fromStdString(names->front()));
}

void CataloguePage::showProducts(const std::vector<ProductRecord> &records)
{
    // Clearing the selection first stops an old row index from pointing at a new product; an empty
    // result leaves the table empty.
    m_products->clearSelection();
    m_products->setRowCount(0);
    for (const ProductRecord &record : records) {
        const int row = m_products->rowCount();
        m_products->insertRow(row);
        const auto texts = record.columnTexts();
        for (int column = 0; column < ProductRecord::kColumns; ++column) {
            auto *item = new QTableWidgetItem(QString::fromStdString(texts[column]));
            item->setForeground(QColor(0xFF, 0xFF, 0xFF));
            // The table takes ownership of each item.
            m_products->setItem(row, column, item);
        }
    }
}

void CataloguePage::onBuyClicked()
{
    // The list may be about to change, and an order under way has the button to itself.
    if (isLoading() || OrderFlow::isRunning())
        return;
    // The checks run in this order: with no row selected, only the product message is shown.
    if (selectedRow() < 0) {
        MessageBox::information(window(), kChooseProduct);
        return;
    }
    if (m_regions->text().isEmpty()) {
        MessageBox::information(window(), kChooseRegion);
        return;
    }
    // The window is parented to the page, and each accepted click opens a new one. Its order
    // requests start OrderFlow with this page.
    auto *purchase = new PurchaseWindow(selectedProductId(), m_context, this);
    connect(purchase, &PurchaseWindow::orderRequested, this,
            [this](const OrderRequest &request) { OrderFlow::start(this, request); });
    purchase->open();
    emit purchaseWindowOpened(purchase);
}

} // namespace cloud
