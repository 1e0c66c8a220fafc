inherited DerivedStoredForm: TDerivedStoredForm
  Caption = 'Derived'
  inherited Header: TStoredBox
    Caption = 'Derived header'
  end
  inherited Body: TStoredBox
    object Footer: TStoredBox
      Left = 5
      Top = 100
      Width = 50
      Height = 20
      Caption = 'Footer'
    end
  end
end
