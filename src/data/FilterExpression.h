#pragma once

#include <QString>
#include <memory>
#include <vector>

class TDataSet;

// A data set's filter text compiled once against its fields and evaluated per row. The text is
// only ever read as conditions over fields and literals; nothing in it is executed.
class TFilterExpression
{
public:
    // Raises EDatabaseError on a syntax error or an unknown field.
    static std::unique_ptr<TFilterExpression> Parse(const TDataSet& dataSet, const QString& text);
    bool Matches(int row) const;

    enum class TKind
    {
        And,
        Or,
        Not,
        Compare,
        Like,
        IsNull
    };
    enum class TOp
    {
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual
    };
    enum class TLikeShape
    {
        Equals,
        StartsWith,
        EndsWith,
        Contains,
        General
    };
    struct TNode
    {
        TKind Kind = TKind::And;
        int Left = -1;
        int Right = -1;
        int Field = -1;
        TOp Op = TOp::Equal;
        double Number = 0;
        qint64 Moment = 0;
        QString Text;
        TLikeShape Shape = TLikeShape::General;
    };

private:
    explicit TFilterExpression(const TDataSet& dataSet) : FDataSet(dataSet) {}
    bool Evaluate(int node, int row) const;
    bool Compare(const TNode& node, int row) const;
    bool Like(const TNode& node, int row) const;

    friend class TFilterParser;
    const TDataSet& FDataSet;
    std::vector<TNode> FNodes;
    int FRoot = -1;
};
